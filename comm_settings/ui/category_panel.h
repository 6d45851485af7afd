#pragma once

#include <QScrollArea>
#include <QWidget>
#include <vector>

class QLabel;

// A collapsible panel: a header with the title and an expand/collapse mark,
// and a body whose controls are placed by coordinates. The panel's height is
// set by its owner (header included); collapsed, only the header shows.
class Category_Panel : public QWidget {
    Q_OBJECT
public:
    // Every panel height the settings dialog computes depends on this.
    static constexpr int Header_Height = 24;

    explicit Category_Panel(QWidget* parent = nullptr);

    void Set_Title(const QString& title);
    QString Title() const;

    // Controls go here; their tops are counted from below the header.
    QWidget* Body() const { return body_; }

    // The height when expanded, header included.
    void Set_Expanded_Height(int height);
    int Expanded_Height() const { return expanded_height_; }

    bool Is_Collapsed() const { return collapsed_; }
    void Set_Collapsed(bool collapsed);

signals:
    void Height_Changed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class Category_Panel_Header;
    void apply_height();

    class Category_Panel_Header* header_;
    QWidget* body_;
    int expanded_height_ = Header_Height;
    bool collapsed_ = false;
};

// The scrolling column of panels: the shown panels stand one below the other
// in their order, each directly under the one before, and move up or down
// whenever one of them changes its height or is collapsed.
class Category_Panel_Group : public QScrollArea {
    Q_OBJECT
public:
    explicit Category_Panel_Group(QWidget* parent = nullptr);

    Category_Panel* Add_Panel(const QString& object_name);
    // The panels from top to bottom; the others keep their places hidden.
    void Set_Order(std::vector<Category_Panel*> order);
    void Restack();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* container_;
    std::vector<Category_Panel*> panels_;
    std::vector<Category_Panel*> order_;
};
