/*
 * Widens a line edit's maximum length to fit a loaded text and narrows it again as the text gets
 * shorter.
 */
#include "platform/ui/loaded_text.h"

#include <QLineEdit>
#include <QVariant>
#include <algorithm>

namespace {

constexpr const char* Own_Limit = "tessiro_own_max_length";

}  // namespace

void Set_Loaded_Text(QLineEdit* edit, const QString& text) {
    QVariant own = edit->property(Own_Limit);
    // The box's own limit is read before the first widening; afterwards maxLength may be the
    // widened value. With a limit of 10, loading 14 characters sets 14, and deleting two sets 12.
    if (!own.isValid()) {
        own = edit->maxLength();
        edit->setProperty(Own_Limit, own);
        QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, limit = own.toInt()](const QString& now) {
            if (edit->maxLength() > limit) edit->setMaxLength(std::max(limit, int(now.size())));
        });
    }
    edit->setMaxLength(std::max(own.toInt(), int(text.size())));
    edit->setText(text);
}
