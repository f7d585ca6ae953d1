#pragma once
// The page bar of a paged list: previous, "Page n / m", next.
#include <QWidget>

class QLabel;
class QToolButton;

namespace veltra {

// The arrows' tooltips (the pages word them differently).
struct PagerTexts {
    QString previous = QStringLiteral("Page precedente");
    QString next = QStringLiteral("Page suivante");
};

class Pager : public QWidget {
    Q_OBJECT
public:
    using Texts = PagerTexts;
    // Object names: `prefix` + "Previous", "PageLabel", "Next" ("journalPrevious"...).
    explicit Pager(const QString& prefix, QWidget* parent = nullptr, Texts texts = {});
    void setPages(qint64 current, qint64 last);
    qint64 current() const { return _current; }
    qint64 last() const { return _last; }
    QToolButton* previousButton() const { return _previous; }
    QToolButton* nextButton() const { return _next; }

signals:
    // The page asked for: the current one minus or plus one.
    void pageRequested(qint64 page);

private:
    qint64 _current = 1;
    qint64 _last = 1;
    QToolButton* _previous;
    QLabel* _label;
    QToolButton* _next;
};

}  // namespace veltra
