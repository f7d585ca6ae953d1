/*
 * The page's flags drive its widgets: _handleLogin and the eye action change them and _render
 * applies them, while the container is held by reference and must outlive the page.
 */
#pragma once
// The sign-in page, the only page outside the frame.
#include "providers/container.h"
#include "ui/router/route_table.h"

#include <QCoroTask>
#include <QWidget>

#include <exception>

class QLabel;
class QLineEdit;
class QPushButton;
class QAction;

namespace veltra {

class Spinner;

class LoginPage : public QWidget {
    Q_OBJECT
public:
    LoginPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);

    // The page's own wording of a failed login.
    static QString _extractErrorMessage(const std::exception_ptr& error);

    bool isLoading() const { return _isLoading; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> _handleLogin();
    bool _validate();
    void _render();

    Container& _container;
    bool _expired = false;
    bool _isLoading = false;
    bool _obscurePassword = true;
    bool _focused = false;
    // These widgets are created in the constructor and belong to their Qt parents, so the page
    // must not delete them itself.
    QLineEdit* _identifiant;
    QLineEdit* _password;
    QLabel* _identifiantError;
    QLabel* _passwordError;
    QAction* _eye;
    QPushButton* _submit;
    Spinner* _spinner;
};

}  // namespace veltra
