#pragma once
// The stand-in's data set, built once from the day it turns around. Every figure derives from the
// journal: an account's balance is its opening balance plus its journal lines, a movement is a
// journal line seen from its account, the desks' situation and the reports add up the same lines.
#include "standin.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace veltra::standin::detail {

QString dateText(const QDate& day);           // 2025-03-14
QString dateTimeText(const QDateTime& when);  // 2025-03-14 09:05:07

// Json of a text (null when empty).
Json text(const QString& s);
Json textOrNull(const QString& s);
QString str(const Json& object, const char* key);
double num(const Json& object, const char* key);

// The operation kinds of the journal.
struct OperationType {
    const char* code;
    const char* label;
};
const QList<OperationType>& operationTypes();
QString operationLabel(const QString& code);

struct DataSet {
    QList<Operator> operators;
    KnownIds ids;
    Json villes, communes, liens, produits, pieces;
    Json clients = Json::array();  // persons
    Json entreprises = Json::array();
    Json groupes = Json::array();      // customer groups
    Json comptes = Json::array();      // accounts, with balance, holder and product
    Json brouillards = Json::array();  // journal lines, oldest first
    Json mouvements = Json::array();   // account movements, oldest first
    Json virements = Json::array();    // transfers with their detail keys
    Json chequiers = Json::array();
    Json cheques = Json::array();
    Json credits = Json::array();
    Json demandes = Json::array();
    Json adminGroupes = Json::array();  // permission groups
    Json coffreMouvements = Json::array();
    Json banques = Json::array();  // the vault's bank accounts
    double soldeCoffre = 0;
    // Open desks by login (a Guichet record).
    QHash<QString, Json> desks;
    qint64 nextBrouillard = 0, nextMouvement = 0, nextDesk = 0;
};

DataSet buildDataSet(const Options& options);

// The identity-document types, cities, districts... in {"data": [...]} as the server sends them.
Json listAnswer(const Json& rows);

// Small real files served by the stand-in.
QByteArray pdfDocument(const QString& title, const QStringList& lines);
QByteArray photoPng(const QString& initials, quint32 seed);
QByteArray signaturePng(const QString& name);

}  // namespace veltra::standin::detail
