#pragma once
// Step 3 of the account-opening form: a card per kind of the holder's documents, to choose, replace
// or remove its file.
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace veltra {

class CompteDocumentsStep : public QWidget {
    Q_OBJECT
public:
    explicit CompteDocumentsStep(QWidget* parent = nullptr);

    // The kinds of documents, in the cards' order, and the title of one.
    static QStringList documentTypes();
    static QString documentTitle(const QString& type);

    // Shows the cards (or, without a holder, the line that asks for one) with the chosen files:
    // (type, file name).
    void showDocuments(bool hasOwner, const QList<QPair<QString, QString>>& chosen, bool submitting);

signals:
    void pickRequested(const QString& type);
    void removeRequested(const QString& type);

private:
    struct Card {
        QString type;
        QFrame* card;
        QLabel* icon;
        QLabel* clip;
        QLabel* fileName;
        QPushButton* pick;
        QToolButton* remove;
    };
    QFrame* _buildCard(const QString& type, const QString& title, QWidget* parent);

    QLabel* _noOwner;
    QFrame* _section;
    QList<Card> _cards;
};

}  // namespace veltra
