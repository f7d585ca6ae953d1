/*
 * Lists transfers and creates them, with or without an attached order document. Without a document
 * the data goes out as JSON; with one, `virementForm` flattens the same data into text fields and
 * adds the file. Both ways use the same endpoint and key headers, and the answer is parsed alike.
 */
#include "data_sources/remote/virement_remote_data_source.h"

#include "network/api_client.h"
#include "network/api_endpoints.h"
#include "network/envelopes.h"

#include <QMimeDatabase>

#include <stdexcept>

namespace veltra {

namespace {

// A form field's value: texts as they are, null as "", numbers as written in JSON bodies
// (15000.0 stays 15000.0), truth values as true/false, lists and objects as JSON text.
QString formValue(const Json& value) {
    // Texts skip dump(), which would keep the JSON quotes: abc would be sent as "abc" with its
    // quotes. A list such as [1,2] is sent as the text [1,2].
    switch (value.type()) {
    case Json::value_t::null: return QString();
    case Json::value_t::string: return toQString(value);
    case Json::value_t::array:
    case Json::value_t::object: return QString::fromStdString(value.dump());
    default: return textOf(value);
    }
}

// By the file name's extension, in lower case; octet-stream when it has none or an unknown one.
QString documentContentType(const QString& fileName) {
    const QString name = fileName.toLower();
    const int dot = name.lastIndexOf(u'.');
    // `dot <= 0` covers a name without a dot (-1) and one that only starts with it, such as ".pdf"
    // (0); the second test covers a trailing dot, as in "scan.".
    if (dot <= 0 || dot == name.size() - 1) return QStringLiteral("application/octet-stream");
    const auto types = QMimeDatabase().mimeTypesForFileName(name);
    return types.isEmpty() ? QStringLiteral("application/octet-stream") : types.first().name();
}

// Builds the whole form before anything is sent, so bad input throws without a request.
MultipartForm virementForm(const Json& transferData, const QByteArray& bytes, const std::optional<QString>& name) {
    // A null would otherwise turn into an object at the first key assignment and be sent as a form
    // with no transfer data.
    if (!transferData.is_object()) throw std::invalid_argument("transfer data must be an object");
    Json entries = transferData;
    // Set after the copy, so it replaces any value the caller gave.
    entries["DocumentOdvJoint"] = "1";
    // "piece" is the name of the file part; a text entry of that name would put two parts under
    // it.
    entries.erase("piece");
    MultipartForm form;
    for (const auto& [key, value] : entries.items()) form.addField(QString::fromStdString(key), formValue(value));
    // A missing name and one of blanks, such as "  ", both fall back to "document_odv", which has
    // no extension and so is sent as octet-stream.
    const QString given = name ? name->trimmed() : QString();
    const QString fileName = given.isEmpty() ? QStringLiteral("document_odv") : given;
    form.addFile({.fieldName = QStringLiteral("piece"),
                  .bytes = bytes,
                  .fileName = fileName,
                  .contentType = documentContentType(fileName)});
    return form;
}

}  // namespace

QCoro::Task<PaginatedResponse<Virement>> VirementRemoteDataSource::getVirements(qint64 page) {
    QueryParams query{{QStringLiteral("page"), page}};
    const auto response = co_await _apiClient.httpClient.get(ApiEndpoints::virements, std::move(query));
    co_return PaginatedResponse<Virement>::fromJson(response.data);
}

QCoro::Task<Virement> VirementRemoteDataSource::createVirement(Json transferData, std::optional<QByteArray> documentBytes,
                                                               std::optional<QString> documentName, QString operationKey) {
    HttpResponse response;
    // Presence decides, not size: an empty but present byte array still makes a multipart form.
    if (documentBytes) {
        response = co_await _apiClient.httpClient.post(
            ApiEndpoints::virements, virementForm(transferData, *documentBytes, documentName), operationKeyHeaders(operationKey));
    } else {
        response = co_await _apiClient.httpClient.post(ApiEndpoints::virements, std::move(transferData),
                                                       operationKeyHeaders(operationKey));
    }
    co_return Virement::fromJson(unwrapData(response.data));
}

}  // namespace veltra
