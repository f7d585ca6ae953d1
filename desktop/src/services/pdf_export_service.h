#pragma once
// A4 PDF exports of what a page already holds: an account's movement history, a titled table
// report with a signature block, and the server's account statement. Files go to the user's
// private export folder and are then opened with the system's viewer.
#include "models/json.h"
#include "providers/container.h"
#include "utils/assets.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace veltra {

class PlatformServices;

namespace PdfExportService {

// Each export writes "<documents>/VeltraFinance/exports/<safe file name>", opens it and shows the
// path at the foot of `context`'s window; it completes with the path. Failures to build or write
// the file propagate; a viewer that cannot open it only changes the message.
QCoro::Task<QString> exportHistoriqueMouvements(Container& container, QString codeCompte, QWidget* context, QList<Json> rows,
                                                QString produit, Json solde, QString titulaire);
QCoro::Task<QString> exportTableReport(Container& container, QWidget* context, QString fileName, QStringList headers,
                                       QList<QStringList> rows, QString cashierName, QStringList infoLines, QString title);
QCoro::Task<QString> exportReleveCompte(Container& container, Json releve, QWidget* context, QString cashierName);

// --- Building blocks (the exports above are made of these) ------------------------------------

// Every character outside "a"-"z", "A"-"Z", "0"-"9", "_", "." and "-" becomes "_".
QString safeFilename(const QString& name);
// Amount text: a number or numeric text with French grouping and " FCFA"; anything else "0 FCFA".
QString money(const Json& value);
// "dd/MM/yyyy HH:mm" of an ISO-8601 text; null gives "", an unreadable text comes back unchanged.
QString date(const Json& value);

// The export folder under the documents folder, created owner-only (0700) when missing and
// tightened when present. Throws when it cannot be had.
QString exportDir(const PlatformServices& platform);
// Writes the bytes into the export folder under the sanitised name (file 0600, replacing one of
// that name); the path.
QString writeExport(const PlatformServices& platform, const QString& fileName, const QByteArray& bytes);

// The document bytes. `now` is printed in the footer; `logo` may be null (drawn without).
QByteArray buildHistoriquePdf(const QString& codeCompte, const QList<Json>& rows, const QString& produit, const Json& solde,
                              const QString& titulaire, const QImage& logo, const QDateTime& now);
QByteArray buildTableReportPdf(const QStringList& headers, const QList<QStringList>& rows, const QString& cashierName,
                               const QStringList& infoLines, const QString& title, const QImage& logo, const QDateTime& now);
// Throws std::invalid_argument when `compte` or `periode` is present but not an object, or
// `mouvements` present but not a list.
QByteArray buildReleveComptePdf(const Json& releve, const QString& cashierName, const QImage& logo, const QDateTime& now);
// "releve_" + compte.CodeCompte + "_" + periode.date_from + ".pdf" (before sanitising).
QString releveFileName(const Json& releve);

// The logo of the asset folder, or a null image when it is missing.
QImage loadLogo(const QString& assets = assetsDir());

}  // namespace PdfExportService

}  // namespace veltra
