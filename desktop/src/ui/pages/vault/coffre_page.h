#pragma once
// The vault ("Tresorerie"): the cash position, the bank accounts, the vault's movements, and the
// recording of a cash movement between the vault, the open desks and the bank accounts.
#include "models/json.h"
#include "providers/container.h"
#include "ui/controls/page_loader.h"
#include "ui/router/route_table.h"

#include <QCoroTask>
#include <QDialog>
#include <QList>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace veltra {

class StateView;

// The movement kinds: code, label, and what each needs.
struct CoffreMouvementKind {
    const char* code;
    QString label;
    bool bank;         // sent as a bank movement
    bool needsSource;  // a source desk
    bool needsDest;    // a destination desk
};
const QList<CoffreMouvementKind>& coffreMouvementKinds();

// "Nouveau mouvement": kind, amount and the bank account or desks it needs.
class CoffreMouvementDialog : public QDialog {
    Q_OBJECT
public:
    CoffreMouvementDialog(const QList<Json>& comptesBanque, const QList<Json>& guichets, QWidget* parent = nullptr);

    // The body to send and whether it goes to the desk movement; none while the input is incomplete.
    struct Request {
        bool caisse;
        Json body;
    };
    std::optional<Request> request() const;
    void setBusy(bool busy);

signals:
    void submitted();

private:
    const CoffreMouvementKind& _kind() const;
    void _render();

    QComboBox* _type;
    QLineEdit* _montant;
    QWidget* _bankBox;
    QComboBox* _bank;
    QWidget* _deskBox;
    QWidget* _sourceBox;
    QComboBox* _source;
    QWidget* _destBox;
    QComboBox* _dest;
    QLabel* _noDesk;
    QPushButton* _save;
    QPushButton* _cancel;
};

class CoffrePage : public QWidget {
    Q_OBJECT
public:
    CoffrePage(Container& container, const RouteParams& params, QWidget* parent = nullptr);

    bool isLoading() const { return _loader.isLoading(); }
    std::optional<QString> loadError() const { return _accessError ? _accessError : _loader.error(); }

    // A number as it stands, any other value's text read as a number; none otherwise.
    static QString _money(const Json* value);

private:
    QCoro::Task<> _load();
    void _buildContent();
    // `colour`: the figure's tone or sheet colour ("success", "info", "heading").
    QWidget* _summaryCard(const QString& label, const Json* value, const char* colour);
    QCoro::Task<> _showMouvementDetail(Json code);
    QWidget* _detailRow(const QString& label, const QString& value, QWidget* parent);
    void _showMouvementDialog();
    QCoro::Task<> _record(QPointer<CoffreMouvementDialog> dialog);
    void _render();

    Container& _container;
    std::optional<Json> _position;
    QList<Json> _guichets;
    QList<Json> _mouvements;
    // The refusal of a user without the vault's role (nothing is asked of the server).
    std::optional<QString> _accessError;
    bool _recording = false;

    QPushButton* _mouvementButton;
    QToolButton* _refresh;
    StateView* _view;
    PageLoader _loader;
    QWidget* _contentHost;
    QVBoxLayout* _contentLayout;
};

}  // namespace veltra
