#pragma once
// The head of a list page: its title, the count of what it lists, then its actions at the right.
#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace veltra {

class ListPageHeader : public QWidget {
    Q_OBJECT
public:
    enum class CountPlacement { besideTitle, atEnd };

    // `countName`: the count label's object name.
    ListPageHeader(const QString& title, const QString& countName, QWidget* parent = nullptr,
                   CountPlacement placement = CountPlacement::atEnd);
    QLabel* titleLabel() const { return _title; }
    QLabel* countLabel() const { return _count; }
    void setCount(const QString& text);
    // Adds an action after the count (buttons in reading order).
    void addAction(QWidget* action);

private:
    QHBoxLayout* _row;
    QLabel* _title;
    QLabel* _count;
};

}  // namespace veltra
