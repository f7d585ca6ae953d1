#pragma once
// The account-opening wizard: product and holder, member status and contact person, the holder's
// documents, limits and GSM number; the request is sent at the last step, then the documents.
#include "models/json.h"
#include "models/produit.h"
#include "models/reference/lien_parente.h"
#include "providers/container.h"
#include "ui/controls/page_loader.h"
#include "ui/router/route_table.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace veltra {

class CompteDocumentsStep;
class CompteHolderStep;
class CompteMemberStep;
class CompteSettingsStep;
class Spinner;

// A file chosen in the open dialog: its name, its size in bytes and its content (none when it
// could not be read).
struct CompteDocumentFile {
    QString name;
    qint64 size = 0;
    std::optional<QByteArray> content;
};

class CompteFormPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxPersons = 5;
    static constexpr qint64 kMaxDocumentBytes = 5 * 1024 * 1024;

    CompteFormPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);
    ~CompteFormPage() override;

    int currentStep() const { return _currentStep; }
    bool isSubmitting() const { return _isSubmitting; }
    bool isLoadingLists() const { return _isLoadingLists; }
    const std::optional<QString>& pageError() const { return _pageError; }
    std::optional<qint64> ownerCode() const { return _ownerCode; }
    // The chosen documents, in upload order: (type key, file name).
    QList<QPair<QString, QString>> documentNames() const;

    static QString _normalizeGsm(const QString& text);
    static QString _formatAmount(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Document {
        QString type;
        CompteDocumentFile file;
    };

    QCoro::Task<> _loadProduits();
    void _buildStepIndicator();
    void _buildCurrentStep();
    void _goToNextStep();
    void _onTypeClientChanged();
    void _onProduitChanged();
    void _onStatutChanged(QComboBox* combo);
    QCoro::Task<> _pickPacBirthDate();
    bool _hasSelectedOwner() const;
    bool _validateCurrentStep();
    QList<QPair<QLabel*, std::optional<QString>>> _stepErrors() const;
    void _refreshShownErrors();

    // Holder, signatory and members.
    void _selectOwner(const Json& result);
    void _selectSignataire(const Json& result);
    void _syncEnterpriseGsm();
    void _addPerson(const Json& result);
    void _removePerson(const Json& code);
    QList<Json>& _persons();
    bool _memberPickerShown() const;
    void _renderPersons();

    // Documents and submission.
    QCoro::Task<> _pickOwnerDocument(QString type);
    void _removeDocuments();
    QCoro::Task<> _onSubmit();
    Json _buildRequest() const;
    QCoro::Task<QStringList> _uploadOwnerDocuments(qint64 ownerCode);
    QCoro::Task<> _showUploadFailures(QStringList lines);

    void _render();
    void _setPageError(std::optional<QString> error);
    void _leave(const QString& path);
    void _clearValidation();

    Container& _container;
    int _currentStep = 0;
    bool _isSubmitting = false;
    bool _isLoadingLists = true;
    std::optional<QString> _pageError;
    QList<Produit> _produits;
    QList<LienParente> _liens;
    std::optional<QString> _codeProduit;
    std::optional<QString> _typeClient;
    std::optional<QString> _typeOperateur;

    std::optional<Json> _owner;
    std::optional<qint64> _ownerCode;
    std::optional<Json> _signataire;
    QList<Json> _entreprisePersons;
    QList<Json> _individuPersons;

    QList<Document> _documents;
    PageLoader _listsLoader{this};

    // Page.
    QLabel* _pageErrorText;
    QFrame* _pageErrorCard;
    QProgressBar* _progress;
    QList<QLabel*> _stepBadges;
    QList<QLabel*> _stepTitles;
    QLabel* _stepTitle;
    QLabel* _stepSubtitle;
    QStackedWidget* _steps;
    QPushButton* _cancel;
    QPushButton* _previous;
    QPushButton* _nextButton;
    Spinner* _nextSpinner;

    CompteHolderStep* _holderStep;
    CompteMemberStep* _memberStep;
    CompteDocumentsStep* _documentsStep;
    CompteSettingsStep* _settingsStep;
};

}  // namespace veltra
