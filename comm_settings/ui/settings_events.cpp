/*
 * Passes field changes on to a window's two handlers, moves the focus between address parts on the
 * dot key and derives field names for messages.
 */
#include "comm_settings/ui/settings_events.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>

// Only fields that exist at the time of the call are connected, so the window must be built first.
// Values set by code also reach the handlers. The window is the context object, so the connections
// end with it.
void Connect_Change_Events(QWidget* window, const std::function<void(QObject*)>& on_change,
                           const std::function<void(QObject*)>& on_click) {
    for (QLineEdit* e : window->findChildren<QLineEdit*>())
        QObject::connect(e, &QLineEdit::textChanged, window, [on_change, e] { on_change(e); });
    for (QPlainTextEdit* m : window->findChildren<QPlainTextEdit*>())
        QObject::connect(m, &QPlainTextEdit::textChanged, window, [on_change, m] { on_change(m); });
    for (QComboBox* c : window->findChildren<QComboBox*>())
        QObject::connect(c, &QComboBox::currentIndexChanged, window, [on_change, c] { on_change(c); });
    // Toggled, not clicked: the space key, an assistive tool's toggle action
    // and the toggle slot change a check box without a click.
    for (QCheckBox* c : window->findChildren<QCheckBox*>())
        QObject::connect(c, &QCheckBox::toggled, window, [on_click, c] { on_click(c); });
}

bool Dot_To_Next_Address_Box(QKeyEvent* event, QWidget* next) {
    if (event->text() != ".") return false;
    if (next && next->isVisible() && next->isEnabled()) {
        next->setFocus(Qt::TabFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(next)) edit->selectAll();
    }
    return true;
}

// Trims before and after removing colons, so a space on either side does no harm: "Port : " gives
// "Port".
std::string Field_Name(const QString& label_text) {
    QString name = label_text.trimmed();
    while (name.endsWith(':')) name.chop(1);
    return name.trimmed().toStdString();
}
