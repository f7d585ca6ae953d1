#pragma once
// The four faces of a loaded area: loading (a spinner), error (the page's texts and a retry
// button), empty (the page's text under a drawing) and the content. The page's texts stay its own.
#include "ui/controls/icons.h"
#include "ui/theme/app_theme.h"

#include <QStackedWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace veltra {

class Spinner;

class StateView : public QStackedWidget {
    Q_OBJECT
public:
    enum class State { idle, loading, error, empty, content };

    explicit StateView(QWidget* parent = nullptr);

    // Error face: an icon, the heading when given, the failure's detail in `detailTone`, and the
    // retry button with a refresh icon when a label is given.
    void setErrorTitle(const QString& title);
    void setErrorIconShown(bool shown);
    void setErrorDetailTone(Tone tone);
    void setRetry(const QString& label, std::function<void()> onRetry, bool withIcon = true);
    // Empty face: a drawing over the text, or the text alone.
    void setEmptyIcon(std::optional<IconId> icon);
    // Takes `content` as the content face.
    void setContent(QWidget* content);
    // The loading and message faces' least height.
    void setMinimumStateHeight(int height);

    void showIdle();
    void showLoading();
    void showError(const QString& detail = {});
    void showEmpty(const QString& text = {});
    void showContent();
    State state() const { return _state; }

    QWidget* errorPane() const { return _error; }
    QLabel* errorTitle() const { return _errorTitle; }
    QLabel* errorText() const { return _errorText; }
    QPushButton* retryButton() const { return _retry; }
    QWidget* emptyPane() const { return _empty; }
    QLabel* emptyText() const { return _emptyText; }
    Spinner* spinner() const { return _spinner; }
    QWidget* content() const { return _content; }

private:
    void _show(State state, QWidget* pane);

    State _state = State::idle;
    QWidget* _idle;
    QWidget* _loading;
    Spinner* _spinner;
    QWidget* _error;
    QLabel* _errorIcon;
    QLabel* _errorTitle;
    QLabel* _errorText;
    QPushButton* _retry;
    std::function<void()> _onRetry;
    QWidget* _empty;
    QLabel* _emptyIcon;
    QLabel* _emptyText;
    QWidget* _content = nullptr;
};

}  // namespace veltra
