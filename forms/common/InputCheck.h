#pragma once
// OK and Save refuse while a date or amount box of the window holds text it cannot read: one
// message with the form expected, and the box gets the focus with its text selected.
#include <QString>
#include <functional>

class QWidget;
class TEditBtn;
class TMessenger;

// The first visible, enabled box of Window (in the order the boxes were made) whose text cannot
// be read; null when every box can be read.
TEditBtn* FirstUnreadable(QWidget* Window);

// Refuses when a box cannot be read: its message goes to Show (unset: a warning box over Window),
// the box takes the focus. True when refused.
bool RefuseUnreadable(QWidget* Window, const std::function<void(const QString&)>& Show = {});
bool RefuseUnreadable(QWidget* Window, TMessenger& Messenger);
