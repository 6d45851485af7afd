#pragma once

#include <QString>
#include <map>
#include <set>
#include <utility>
#include <vector>

class QGroupBox;
class QLabel;
class QWidget;

// The group boxes of the communication settings window: every box of every
// model, each control at its place and under its object name, all hidden.
// The window shows and stacks the ones of the built model.
struct Pargen_Boxes {
    std::map<QString, QGroupBox*> boxes;
    // The widgets whose caption is a text of the table, with its number.
    std::vector<std::pair<QWidget*, int>> texts;
    // The label in front of (or above) a field, by the field's name.
    std::map<QString, QLabel*> labels;
    // The octet boxes of the address groups; "." moves on to the next one of its chain.
    std::set<QWidget*> octet_boxes;
    std::map<QWidget*, QWidget*> next_octet_box;
};

inline constexpr int Pargen_Box_Left = 8;
inline constexpr int Pargen_Box_Width = 296;
inline constexpr int Pargen_Box_Gap = 6;

Pargen_Boxes Build_Pargen_Boxes(QWidget* dialog);

// A field and its label shown or hidden together.
void Show_Field(Pargen_Boxes& boxes, QWidget* field, bool shown);
