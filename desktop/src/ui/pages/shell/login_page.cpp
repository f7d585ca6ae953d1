/*
 * Builds the sign-in form and runs the login as a coroutine that fills the session state shared
 * through the container. A click on the button or Return in the password field enters
 * _handleLogin, which validates, sends the request, then stores the token, the open desk, the
 * operator and the abilities before it asks the router for "/". The flags _isLoading and
 * _obscurePassword reach the widgets through _render, so a change to either must be followed by
 * that call. A failure is logged and worded by _extractErrorMessage, and the form becomes usable
 * again.
 */
#include "ui/pages/shell/login_page.h"

#include "models/api/login_request.h"
#include "network/api_client.h"
#include "models/json_reader.h"
#include "network/failure_text.h"
#include "network/http_failure.h"
#include "providers/session_providers.h"
#include "repositories/auth_repository.h"
#include "repositories/guichet_repository.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/icons.h"
#include "ui/controls/labels.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/spinner.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "utils/first_paint.h"
#include "providers/desktop_providers.h"
#include "ui/theme/style_properties.h"

#include <QAction>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(LoginPage);

namespace {

// The page's background: a light diagonal gradient.
class GradientBackground : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The gradient is rebuilt from the current rect at each paint, so it runs from corner to
    // corner at whatever size the window has.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, AppTheme::theme.colors.background);
        g.setColorAt(1, AppTheme::theme.colors.backgroundTint);
        p.fillRect(rect(), g);
    }
};

// The first candidate path that exists wins, even if its picture cannot be decoded. The text "V"
// stands in when no pixmap was set or the loaded one is null. A square logo becomes 64 by 64,
// centred in the 88 by 88 label with 12 left on each side; another shape keeps its ratio and fits
// inside the 64 box.
QLabel* logoLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("loginLogo"));
    label->setFixedSize(88, 88);
    label->setAlignment(Qt::AlignCenter);
    const QString dir = QCoreApplication::applicationDirPath();
    for (const QString& path : {QStringLiteral("assets:images/logo.png"), dir + "/data/assets/images/logo.png"}) {
        if (QFile::exists(path)) {
            label->setPixmap(QPixmap(path).scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            break;
        }
    }
    if (label->pixmap().isNull()) label->setText(QStringLiteral("V"));
    auto* shadow = new QGraphicsDropShadowEffect(label);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 6);
    shadow->setColor(AppTheme::theme.colors.shadowBrand);
    label->setGraphicsEffect(shadow);
    return label;
}

}  // namespace

LoginPage::LoginPage(Container& container, const RouteParams& params, QWidget* parent) : QWidget(parent), _container(container) {
    setObjectName(QStringLiteral("loginPage"));
    exitAfterFirstPaintIfAsked(this);
    _expired = params.queryParam(QStringLiteral("expired")) == QStringLiteral("1");

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* background = new GradientBackground(this);
    outer->addWidget(background);
    auto* bgLayout = new QVBoxLayout(background);
    bgLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(background);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setObjectName(QStringLiteral("loginScroll"));
    bgLayout->addWidget(scroll);
    // Needs no parent of its own: setWidget hands it to the scroll area, whose resizable mode
    // stretches it over the visible space.
    auto* viewport = new QWidget;
    scroll->setWidget(viewport);
    auto* centre = new QHBoxLayout(viewport);
    centre->addStretch();
    auto* column = new QWidget(viewport);
    column->setMaximumWidth(450);
    column->setMinimumWidth(360);
    // The column has the stretch factor, so it widens first and the two side stretches share what
    // is left beyond 450. With margins of 24 left and right, the card is between 312 and 402 wide.
    centre->addWidget(column, 1);
    centre->addStretch();
    auto* col = new QVBoxLayout(column);
    col->setContentsMargins(24, 32, 24, 32);
    col->setSpacing(0);
    // This stretch and the one after the card centre the content vertically in a tall window; in a
    // short one the scroll area takes over.
    col->addStretch();

    // Header.
    col->addWidget(logoLabel(column), 0, Qt::AlignHCenter);
    col->addSpacing(20);
    auto* product = new QLabel(QStringLiteral("Veltra Finance"), column);
    product->setAlignment(Qt::AlignCenter);
    product->setProperty("title", QStringLiteral("brand"));
    col->addWidget(product);
    auto* subtitle = new QLabel(QStringLiteral("Espace de gestion sécurisé"), column);
    subtitle->setAlignment(Qt::AlignCenter);
    setTextStyle(subtitle, {.size = "large", .tone = Tone::muted});
    col->addSpacing(4);
    col->addWidget(subtitle);
    col->addSpacing(28);

    // Form card.
    auto* card = new QFrame(column);
    card->setObjectName(QStringLiteral("loginCard"));
    auto* cardShadow = new QGraphicsDropShadowEffect(card);
    cardShadow->setBlurRadius(40);
    cardShadow->setOffset(0, 10);
    cardShadow->setColor(AppTheme::theme.colors.shadowSoft);
    card->setGraphicsEffect(cardShadow);
    auto* form = new QVBoxLayout(card);
    form->setContentsMargins(28, 28, 28, 28);
    form->setSpacing(8);

    auto label = [card](const QString& text) {
        auto* l = new QLabel(text, card);
        l->setProperty("emphasis", QStringLiteral("semibold"));
        return l;
    };
    // A hidden label takes no room in the layout, so the form stays compact until _validate shows
    // one.
    auto errorLabel = [card](const QString& name) {
        auto* l = new QLabel(card);
        l->setObjectName(name);
        l->setProperty("fieldError", true);
        l->hide();
        return l;
    };

    form->addWidget(label(QStringLiteral("Identifiant")));
    _identifiant = new QLineEdit(card);
    _identifiant->setObjectName(QStringLiteral("loginIdentifiant"));
    _identifiant->setPlaceholderText(QStringLiteral("Ex: admin_01"));
    _identifiant->addAction(lineIcon(LineIcon::at, AppTheme::theme.colors.fieldLabel), QLineEdit::LeadingPosition);
    form->addWidget(_identifiant);
    _identifiantError = errorLabel(QStringLiteral("loginIdentifiantError"));
    form->addWidget(_identifiantError);
    form->addSpacing(10);

    form->addWidget(label(QStringLiteral("Mot de passe")));
    _password = new QLineEdit(card);
    _password->setObjectName(QStringLiteral("loginPassword"));
    _password->setPlaceholderText(QStringLiteral("••••••••"));
    _password->setEchoMode(QLineEdit::Password);
    _password->addAction(lineIcon(LineIcon::lock, AppTheme::theme.colors.fieldLabel), QLineEdit::LeadingPosition);
    // The action starts without an icon; _render supplies it, with the tooltip, from
    // _obscurePassword.
    _eye = _password->addAction(QIcon(), QLineEdit::TrailingPosition);
    _eye->setObjectName(QStringLiteral("loginTogglePassword"));
    form->addWidget(_password);
    _passwordError = errorLabel(QStringLiteral("loginPasswordError"));
    form->addWidget(_passwordError);
    form->addSpacing(18);

    _submit = new QPushButton(QStringLiteral("Se connecter"), card);
    _submit->setObjectName(QStringLiteral("loginSubmit"));
    // With a fixed height the button does not shrink when _render empties its caption for the
    // spinner at its centre.
    _submit->setFixedHeight(54);
    _submit->setCursor(Qt::PointingHandCursor);
    auto* submitLayout = new QHBoxLayout(_submit);
    submitLayout->setContentsMargins(0, 0, 0, 0);
    _spinner = new Spinner(_submit);
    submitLayout->addWidget(_spinner, 0, Qt::AlignCenter);
    _spinner->hide();
    form->addWidget(_submit);
    col->addWidget(card);
    col->addStretch();

    setTabOrder(_identifiant, _password);
    setTabOrder(_password, _submit);

    connect(_submit, &QPushButton::clicked, this, [this] { _handleLogin(); });
    // Return does not pass through the button, so disabling the button does not stop a second
    // attempt from here; the _isLoading test in _handleLogin does.
    connect(_password, &QLineEdit::returnPressed, this, [this] { _handleLogin(); });
    connect(_eye, &QAction::triggered, this, [this] {
        _obscurePassword = !_obscurePassword;
        _render();
    });
    _render();
}

// The part after the base call runs on the first show only, so a later show neither moves the
// focus nor repeats the expiry message. The timer has the page as its context and does not fire
// once the page is destroyed.
void LoginPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_focused) return;
    _focused = true;
    QPointer self(this);
    // After the first frame: the keyboard in the identifier field, and the expiry message.
    QTimer::singleShot(0, this, [this] {
        _identifiant->setFocus(Qt::OtherFocusReason);
        if (_expired) {
            showMessage(this, QStringLiteral("Session expirée après 24h. Veuillez vous reconnecter."),
                        MessageStyle{MessageColors::warning, 5000});
        }
    });
}

// Updates both error labels on each call, so two empty fields are reported together and a
// corrected field loses its old message. The identifier is judged trimmed, the password as typed:
// three spaces fail as an identifier but pass as a password.
bool LoginPage::_validate() {
    const bool identifiantOk = !_identifiant->text().trimmed().isEmpty();
    const bool passwordOk = !_password->text().isEmpty();
    _identifiantError->setText(QStringLiteral("Identifiant requis"));
    _identifiantError->setVisible(!identifiantOk);
    _passwordError->setText(QStringLiteral("Mot de passe requis"));
    _passwordError->setVisible(!passwordOk);
    return identifiantOk && passwordOk;
}

// Needs the widgets to exist, so the constructor calls it last. The eye's icon shows the present
// state, while its tooltip names what a click would do.
void LoginPage::_render() {
    _password->setEchoMode(_obscurePassword ? QLineEdit::Password : QLineEdit::Normal);
    _eye->setIcon(lineIcon(_obscurePassword ? LineIcon::eyeOff : LineIcon::eye, AppTheme::theme.colors.fieldLabel));
    _eye->setToolTip(_obscurePassword ? QStringLiteral("Afficher le mot de passe") : QStringLiteral("Masquer le mot de passe"));
    _submit->setEnabled(!_isLoading);
    _submit->setText(_isLoading ? QString() : QStringLiteral("Se connecter"));
    _spinner->setRunning(_isLoading);
}

// QCoro starts the task at once and lets it run on although the callers drop the returned object.
// The page can therefore be destroyed during either wait, and after a wait its members are touched
// only behind a test of self. The container is bound to a local reference beforehand, because
// reading _container later would go through the page.
QCoro::Task<> LoginPage::_handleLogin() {
    if (_isLoading) co_return;
    if (!_validate()) co_return;
    QPointer self(this);
    Container& container = _container;
    // Set before the first wait, so a second attempt is turned away while this one is pending.
    _isLoading = true;
    _render();
    try {
        LoginRequest request;
        // Trimmed as in _validate: " admin_01 " is sent as "admin_01". The password goes out
        // exactly as typed.
        request.LoginOp = _identifiant->text().trimmed();
        request.MotPasseOp = _password->text();
        const LoginResponse response = co_await container.read(desktopAuthRepositoryProvider).login(std::move(request));
        // The client gets the token before the desk request below is made, so that request belongs
        // to the new session.
        container.read(desktopApiClientProvider).authToken = response.token;
        container.set(authTokenProvider, std::optional<QString>(response.token));
        // A desk kept from an earlier session of another operator is not this operator's.
        if (const auto& desk = container.read(currentGuichetProvider);
            desk && desk->LoginOp.value_or(QString()) != response.operateur.LoginOp)
            container.set(currentGuichetProvider, std::optional<Guichet>());
        // The operator's open desk, as a restart loads it, before the dashboard shows.
        try {
            // The separate try block keeps a failed desk request from turning an accepted login
            // into an error message.
            auto desk = co_await container.read(desktopGuichetRepositoryProvider).getCurrentGuichet();
            container.set(currentGuichetProvider, std::move(desk));
        } catch (...) {
            // The holder stays as it was.
        }
        // These are stored after the desk and before the navigation, so the next page finds the
        // whole session in place. They are stored even if this page is gone; only the navigation
        // depends on self.
        container.set(currentOperateurProvider, std::optional<Operateur>(response.operateur));
        container.set(currentAbilitiesProvider, response.abilities);
        if (self) container.read(routerProvider).go(QStringLiteral("/"));
    } catch (...) {
        // Kept as a pointer, so the same exception can be rethrown for the log and again by
        // _extractErrorMessage.
        const auto error = std::current_exception();
        qDebug().noquote() << "LOGIN ERROR: " + errorLogText(error);
        qDebug().noquote() << "LOGIN ERROR TYPE: " + errorTypeName(error);
        bool described = false;
        try {
            std::rethrow_exception(error);
        } catch (const HttpFailure& failure) {
            described = true;
            qDebug().noquote() << "LOGIN RESPONSE: " + (failure.statusCode ? QString::number(*failure.statusCode) : QString()) +
                                      QLatin1Char(' ') + (failure.body.is_null() ? QString() : loggableBody(failure));
            qDebug().noquote() << "LOGIN ERROR KIND: " + QString::fromLatin1(httpFailureKindName(failure.kind)) + " " +
                                      QString::fromUtf8(failure.what());
        } catch (...) {
        }
        if (!described) qDebug().noquote() << "LOGIN STACK: (no stack trace)";
        if (self) {
            showMessage(self, _extractErrorMessage(error), MessageStyle{AppTheme::theme.colors.danger, 4000, std::nullopt, true});
        }
    }
    // The navigation or either wait may have ended the page's life, so self is tested again before
    // the form is unlocked.
    if (self) {
        _isLoading = false;
        _render();
    }
}

// The rules run from specific to general and the first that yields a text wins. A 422 with field
// errors shows them one per line, otherwise its message; a 500 with a message shows that message;
// without one, the kind of failure decides. An exception that is not an HttpFailure falls out of
// the inner try and is shown with its type name and text.
QString LoginPage::_extractErrorMessage(const std::exception_ptr& error) {
    try {
        try {
            std::rethrow_exception(error);
        } catch (const HttpFailure& failure) {
            const Json& body = failure.body;
            if (failure.statusCode == 401) return QStringLiteral("Identifiant ou mot de passe incorrect.");
            // A 422 whose body is not an object skips this block and is handled like the other
            // answers below.
            if (failure.statusCode == 422 && body.is_object()) {
                if (const QString joined = errorLines(body).join(QLatin1Char('\n')); !joined.isEmpty()) return joined;
                return json::text(body, "message").value_or(QStringLiteral("Erreur de validation."));
            }
            if (failure.hasResponse()) {
                if (auto message = json::text(body, "message")) return *message;
            }
            switch (failure.kind) {
            case HttpFailure::Kind::connectionTimeout:
            case HttpFailure::Kind::sendTimeout:
            case HttpFailure::Kind::receiveTimeout:
            case HttpFailure::Kind::connectionError:
                return QStringLiteral("Impossible de se connecter au serveur. Vérifiez votre connexion.");
            default:
                // Any other failure of the server request: its French sentence, never its type name.
                return failureSentence(failure);
            }
        } catch (...) {
        }
        return QStringLiteral("Erreur: ") + errorTypeName(error) + QStringLiteral(" - ") + errorText(error);
    } catch (...) {
        // Reached when building one of the texts above throws, even inside the HttpFailure
        // handler, whose own exceptions the inner catch-all does not take.
        return QStringLiteral("Erreur: ") + errorText(error);
    }
}

}  // namespace veltra
