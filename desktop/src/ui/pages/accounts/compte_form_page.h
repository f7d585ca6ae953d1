#pragma once
// The account-opening wizard: product and holder, member status and contact person, the holder's
// documents, limits and GSM number; the request is sent at the last step, then the documents.
#include "models/json.h"
#include "models/produit.h"
#include "models/reference/lien_parente.h"
#include "providers/container.h"
#include "ui/router/route_table.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;

namespace veltra { class ResultListKeys; }
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace veltra {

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
    static constexpr int kSearchDelayMs = 350;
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
    QWidget* _buildContactPersonSection(QWidget* parent);
    QCoro::Task<> _pickPacBirthDate();
    static std::optional<double> _parseAmount(const QLineEdit* field);
    void _amountInputFormatters(QLineEdit* field);
    bool _hasSelectedOwner() const;
    bool _validateCurrentStep();
    QList<QPair<QLabel*, std::optional<QString>>> _stepErrors() const;
    void _refreshShownErrors();

    // Holder, signatory and member search.
    void _onOwnerSearchChanged(const QString& text);
    QCoro::Task<> _searchOwners(QString text);
    void _selectOwner(const Json& result);
    void _selectSignataire(const Json& result);
    void _syncEnterpriseGsm();
    void _onMandataireSearchChanged(const QString& text);
    QCoro::Task<> _searchMandataires(QString text);
    void _addPerson(const Json& result);
    void _removePerson(const Json& code);
    QList<Json>& _persons();
    bool _memberPickerShown() const;
    QWidget* _buildOwnerSelector(QWidget* parent);
    QWidget* _buildEnterpriseSignataireSelector(QWidget* parent);
    QWidget* _buildMandataireSelector(QWidget* parent);
    void _fillResults(QListWidget* list, const QList<Json>& results, bool disableSignataire);

    // Documents and submission.
    QWidget* _buildOwnerDocuments(QWidget* parent);
    QWidget* _buildDocumentSection(QWidget* parent);
    QFrame* _buildDocumentCard(const QString& type, const QString& title, QWidget* parent);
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
    QTimer _ownerDebounce;
    QString _ownerPendingText;
    QList<Json> _ownerResults;
    bool _ownerSearching = false;
    std::optional<QString> _ownerError;
    int _ownerSeq = 0;
    QTimer _memberDebounce;
    QString _memberPendingText;
    QList<Json> _memberResults;
    bool _memberSearching = false;
    int _memberSeq = 0;

    QList<Document> _documents;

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

    // Step 1.
    Spinner* _listsSpinner;
    QWidget* _dropdowns;
    QComboBox* _produit;
    QLabel* _produitError;
    QComboBox* _type;
    QLabel* _typeError;
    QWidget* _ownerSelector;
    QWidget* _ownerSearchPart;
    QLineEdit* _ownerField;
    Spinner* _ownerSpinner;
    QLabel* _ownerValidation;
    QLabel* _ownerSearchError;
    QListWidget* _ownerList;
    QLabel* _ownerNone;
    QFrame* _ownerCard;
    QLabel* _ownerCardName;
    QLabel* _ownerCardCode;
    QLabel* _entrepriseNote;

    // Step 2.
    QWidget* _entrepriseRow;
    QWidget* _signataireSearchPart;
    QLineEdit* _signataireField;
    Spinner* _signataireSpinner;
    QLabel* _signataireValidation;
    QLabel* _signataireSearchError;
    QListWidget* _signataireList;
    QFrame* _signataireCard;
    QLabel* _signataireCardName;
    QLabel* _signataireCardCode;
    QComboBox* _autresAdherents;
    QLabel* _autresError;
    QWidget* _individuRow;
    QComboBox* _statut;
    QLabel* _statutError;
    QWidget* _memberSelector;
    QLabel* _memberHeading;
    QVBoxLayout* _personCards;
    QWidget* _memberSearchPart;
    QLabel* _memberLabel;
    QLineEdit* _memberField;
    Spinner* _memberSpinner;
    QLabel* _memberValidation;
    QListWidget* _memberList;
    ResultListKeys* _ownerKeys = nullptr;
    ResultListKeys* _signataireKeys = nullptr;
    ResultListKeys* _memberKeys = nullptr;
    QComboBox* _pacCivilite;
    QComboBox* _pacSexe;
    QLineEdit* _pacNom;
    QLineEdit* _pacPrenoms;
    QLineEdit* _pacDateNais;
    QLineEdit* _pacLieuNais;
    QLineEdit* _pacAdresse;
    QLineEdit* _pacContact;
    QComboBox* _pacLien;

    // Step 3.
    QLabel* _noOwnerDocuments;
    QWidget* _documentsSection;
    struct DocumentCard {
        QString type;
        QFrame* card;
        QLabel* icon;
        QLabel* clip;
        QLabel* fileName;
        QPushButton* pick;
        QToolButton* remove;
    };
    QList<DocumentCard> _documentCards;

    // Step 4.
    QLineEdit* _retraitMax;
    QLineEdit* _depotMin;
    QLineEdit* _gsm;
    QLabel* _gsmError;
};

}  // namespace veltra
