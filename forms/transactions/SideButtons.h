#pragma once
// The column of buttons at the right of a list form: its commands at the top, the buttons that
// close it at the foot. Only Default answers Enter; the others never take it over.
#include <initializer_list>

class QPushButton;
class QVBoxLayout;
class QWidget;

QVBoxLayout* SideButtons(std::initializer_list<QWidget*> Commands, std::initializer_list<QPushButton*> Closing,
                         QPushButton* Default);
