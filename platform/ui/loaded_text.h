#pragma once

class QLineEdit;
class QString;

// Puts a stored value into a box whole. QLineEdit::setText cuts a text at the
// box's maximum length, and what the box then holds is what OK saves: a
// loaded value longer than the box would be shortened without a word. Here
// the box shows it whole and the check of OK decides. Typing still cannot
// lengthen it: the limit follows the text down as the user shortens it, until
// the box's own limit holds again.
void Set_Loaded_Text(QLineEdit* edit, const QString& text);
