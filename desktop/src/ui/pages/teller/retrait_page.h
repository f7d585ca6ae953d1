#pragma once
// Cash withdrawal: a pending withdrawal created on the server, confirmed by the holder in the
// mobile application (polled) or validated at the counter with the holder's secret code, then the
// 80-mm receipt. The account panel shows the holder's photo, signature and identity document.
#include "models/json.h"
#include "providers/container.h"
#include "services/receipt_pdf.h"
#include "ui/router/route_table.h"

#include <QCoroTask>
#include <QList>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <optional>

class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace veltra {

class CompteSearchField;
class Spinner;

class RetraitPage : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPollInterval{2000};

    RetraitPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);
    ~RetraitPage() override;

    // The address with its scheme, host and port replaced by the server's.
    static QString rebaseUrl(const QString& address, const QUrl& baseUrl);

    // Tests shorten the polling period.
    void setPollInterval(std::chrono::milliseconds interval) { _pollInterval = interval; }
    std::optional<qint64> pendingId() const { return _pendingId; }
    QString lastStatus() const { return _lastStatus; }
    std::optional<QString> photoUrl() const { return _photoUrl; }
    std::optional<QString> signatureUrl() const { return _signatureUrl; }

signals:
    // The status notifier that the tracking dialog follows.
    void statusChanged(const QString& status);

private:
    QCoro::Task<> _loadPieceTypes();
    void _onCompteSelected(const Json& compte);
    QCoro::Task<> _initiatePending();
    void _startPolling();
    QCoro::Task<> _checkStatus();
    QCoro::Task<> _completePending();
    QCoro::Task<> _validateAtCounter();
    QCoro::Task<> _showPendingConfirmationDialog();
    void _closePendingConfirmationDialog();
    QCoro::Task<> _showSuccessDialog(Json answer);
    void _resetForm();
    void _printReceipt(const OperationReceipt& receipt, bool download);
    QCoro::Task<> _fetchClientDocuments(QString codeCompte, int request);
    QWidget* _clientDocumentPreview(const QString& address, const QString& label, QSize size);
    std::optional<QString> _validateAmount() const;
    void _setStatus(const QString& status);
    void _stopPolling();
    void _buildInfoPanel();
    void _render();

    Container& _container;
    std::chrono::milliseconds _pollInterval = kPollInterval;

    std::optional<Json> _selectedCompte;
    QString _selectedCodeCompte;
    bool _isTiers = false;
    std::optional<QString> _selectedPieceType;
    QList<Json> _pieceTypes;

    std::optional<QString> _photoUrl;
    std::optional<QString> _signatureUrl;
    std::optional<QString> _holderPieceType;
    std::optional<QString> _holderPieceNum;
    bool _isLoadingDocuments = false;
    int _documentsRequest = 0;  // answers of an earlier account choice are dropped

    std::optional<qint64> _pendingId;
    QString _lastStatus;
    bool _pendingSettled = false;  // a final status was acted on: later answers are dropped
    QTimer _pollTimer;

    bool _isSending = false;
    bool _isTrackingOpen = false;
    QPointer<QDialog> _trackingDialog;
    QPointer<QDialog> _secretDialog;

    QNetworkAccessManager _images;

    CompteSearchField* _compteSearch;
    QWidget* _banner;
    QPushButton* _showTracking;
    QLineEdit* _montant;
    QLabel* _montantError;
    QLineEdit* _motif;
    QCheckBox* _tiersSwitch;
    QLabel* _tiersSubtitle;
    QWidget* _tiersFields;
    QLineEdit* _tiersNom;
    QComboBox* _pieceType;
    QLineEdit* _numeroPiece;
    QPushButton* _submit;
    Spinner* _submitSpinner;
    QWidget* _infoPanel;
    QVBoxLayout* _infoLayout;
};

}  // namespace veltra
