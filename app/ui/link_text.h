#pragma once

#include <QString>
#include <string>

// The rich text of a link label: the caption, shown as plain text, links to url.
inline QString Link_Html(const std::string& url, const QString& caption) {
    return "<a href=\"" + QString::fromStdString(url).toHtmlEscaped() + "\">" + caption.toHtmlEscaped() + "</a>";
}
