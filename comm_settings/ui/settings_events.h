#pragma once

#include <functional>
#include <string>

class QString;

class QKeyEvent;
class QObject;
class QWidget;

// What both communication settings windows do with their fields' events.

// Calls on_change for every change of a box, multi-line box or list under the
// window, and on_click for every change of a check box however it is made
// (click, key, assistive tool), with the sender.
void Connect_Change_Events(QWidget* window, const std::function<void(QObject*)>& on_change,
                           const std::function<void(QObject*)>& on_click);

// The "." key of an address part: it never enters the box; the focus moves to
// next (its text selected) when there is one that can take it. True when the
// key was the dot, so the caller swallows it.
bool Dot_To_Next_Address_Box(QKeyEvent* event, QWidget* next);

// A field as its messages name it: its label's text without the closing colon.
std::string Field_Name(const QString& label_text);
