#pragma once
// One transfer as the server knows it: its data, the two accounts around it, the decision on it and
// its order document; a pending transfer is approved or rejected here.
#include "models/json.h"
#include "providers/container.h"
#include "ui/controls/icons.h"
#include "ui/controls/page_loader.h"
#include "ui/theme/app_theme.h"
#include "ui/router/route_table.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDialog>
#include <QWidget>

#include <exception>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace veltra {

class Spinner;

// Asks for the written reason of a rejection; accepted only with at least 5 characters once trimmed.
class RejectionReasonDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 500;
    explicit RejectionReasonDialog(QWidget* parent = nullptr);
    // The trimmed reason once confirmed.
    std::optional<QString> reason() const { return _reason; }

private:
    void _confirm();

    QPlainTextEdit* _field;
    QLabel* _counter;
    QLabel* _validation;
    std::optional<QString> _reason;
};

// The order document: a PDF viewer, a zoomable image, or a note for other file types. A click
// outside closes it.
class OdvPreviewDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { pdf, image, other };
    OdvPreviewDialog(Kind kind, const QByteArray& bytes, const QString& fileName, QWidget* parent = nullptr);
    Kind kind() const { return _kind; }

private:
    Kind _kind;
};

class VirementDetailPage : public QWidget {
    Q_OBJECT
public:
    VirementDetailPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);

    // The detail's badge: label and tone of a status.
    static std::pair<QString, Tone> statutBadge(const Json* statut);
    // Whether the decision buttons show for these keys and this status.
    static bool canDecide(const QStringList& abilities, const Json& virement);
    // The document's file name from `FichierOdv`: its last path segment, "document_odv" when absent.
    static QString odvFileName(const Json& virement);

    bool isLoading() const { return _loader.isLoading(); }
    bool isUpdating() const { return _updating; }
    std::optional<QString> loadError() const { return _loader.error(); }
    const std::optional<Json>& virement() const { return _virement; }

private:
    QCoro::Task<> _load();
    QCoro::Task<> _updateStatut(QString action);
    QCoro::Task<std::optional<QString>> _promptRejectionReason();
    QCoro::Task<> _viewOdvDocument();
    QCoro::Task<QByteArray> _loadOdvBytes();
    std::optional<QString> _documentUrl() const;
    QString _odvFileName() const;
    void _showOdvError(const std::exception_ptr& error);
    QWidget* _buildCompteCard(const QString& title, IconId icon, const Json* compte, const char* sideKey);
    QWidget* _buildStatutBadge();
    QWidget* _infoRow(IconId icon, const QString& label, const QString& value, std::optional<Tone> valueTone = std::nullopt);
    void _render();
    void _buildContent();

    Container& _container;
    qint64 _id = 0;
    std::optional<Json> _virement;
    bool _updating = false;

    StateView* _stack;
    QWidget* _contentHost;
    QVBoxLayout* _contentLayout;
    QPushButton* _reject = nullptr;
    QPushButton* _approve = nullptr;
    PageLoader _loader;
};

}  // namespace veltra
