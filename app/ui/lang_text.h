#pragma once

#include <QString>

#include "app/text_table.h"

// Text n of the text table, for a widget.
inline QString Lang(int n) { return QString::fromStdString(Lang_String(n)); }
