#include "services/sync_queue_service.h"

#include "data_sources/remote/credit_remote_data_source.h"
#include "database/app_database.h"
#include "database/daos/pending_action_dao.h"
#include "database/tables/pending_action_table.h"
#include "network/http_failure.h"
#include "network/operation_key.h"
#include "services/connectivity_service.h"
#include "utils/app_exception.h"
#include "utils/local_time.h"
#include "utils/platform_services.h"

namespace veltra {

namespace {

std::optional<QString> optionalText(const Json& payload, const char* key) {
    auto it = payload.find(key);
    if (it == payload.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) throwTypeError(key, "text or null");
    return toQString(*it);
}

QString textOrEmpty(const Json& payload, const char* key) { return optionalText(payload, key).value_or(QString()); }

// A failure without any answer of the server: the network, not the decision, failed.
bool isWithoutAnswer(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const HttpFailure& failure) {
        return !failure.hasResponse();
    } catch (...) {
        return false;
    }
}

QString errorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Exception: unknown error");
    }
}

}  // namespace

SyncQueueService::SyncQueueService(db::AppDatabase& database, std::unique_ptr<CreditRemoteDataSource> creditSource,
                                   ConnectivityService& connectivity, const PlatformServices& platform)
    : _database(database), _creditSource(std::move(creditSource)), _connectivity(connectivity), _platform(platform) {}

SyncQueueService::~SyncQueueService() { stop(); }

void SyncQueueService::start() {
    if (!_subscription) {
        _subscription = connect(&_connectivity, &ConnectivityService::stateChanged, this, [this](ConnectivityState s) {
            if (s == ConnectivityState::online) _startFlush();
        });
    }
    if (_connectivity.isOnline()) _startFlush();
}

void SyncQueueService::stop() {
    if (_subscription) disconnect(_subscription);
    _subscription = {};
}

QCoro::Task<> SyncQueueService::enqueue(QString actionType, qint64 demandeId, Json payload) {
    auto row = db::PendingActionsCompanion::insert(actionType, demandeId, localIsoTimestamp(_platform.now()));
    row.payload = QString::fromStdString(payload.dump());
    row.operationKey = newOperationKey();
    _database.pendingActionDao().enqueue(row);
    co_return;
}

void SyncQueueService::_startFlush() {
    [](QPointer<SyncQueueService> self) -> QCoro::Task<> {
        try {
            co_await self->flushQueue();
        } catch (...) {
            // A failed store read or mark ends the pass; nobody waits for it.
        }
    }(QPointer(this));
}

QCoro::Task<> SyncQueueService::flushQueue() {
    if (_flushing) {
        _flushAgain = true;
        co_return;
    }
    _flushing = true;
    QPointer self(this);
    std::exception_ptr error;
    do {
        _flushAgain = false;
        try {
            co_await _flushQueue();
        } catch (...) {
            error = std::current_exception();
        }
        if (!self) co_return;
    } while (_flushAgain && !error);
    _flushing = false;
    _flushAgain = false;
    if (error) std::rethrow_exception(error);
}

QCoro::Task<> SyncQueueService::_flushQueue() {
    QPointer self(this);
    auto& dao = _database.pendingActionDao();
    const auto due = dao.getPending();
    for (const auto& row : due) {
        const bool settled = co_await _processRow(row.id, row.actionType, row.demandeId, row.payload, dao.operationKey(row));
        if (!self) co_return;
        if (!settled) {
            // No answer from the server: the entry gets back its state and its count.
            db::PendingActionsCompanion back;
            back.status = row.status;
            _database.update(_database.pendingActions(), back, _database.pendingActions().eq("id", row.id));
            co_return;
        }
    }
}

QCoro::Task<bool> SyncQueueService::_processRow(qint64 id, QString actionType, qint64 demandeId, QString payload, QString key) {
    auto& dao = _database.pendingActionDao();
    dao.markProcessing(id);
    std::exception_ptr error;
    try {
        Json object = Json::parse(payload.toStdString());
        if (!object.is_object()) throwTypeError("payload", "object");
        co_await _dispatch(actionType, demandeId, object, key);
        dao.markDone(id);
    } catch (...) {
        error = std::current_exception();
    }
    if (!error) co_return true;
    if (isWithoutAnswer(error)) co_return false;
    dao.markFailed(id, errorText(error));
    co_return true;
}

QCoro::Task<> SyncQueueService::_dispatch(const QString& actionType, qint64 demandeId, const Json& payload, const QString& key) {
    if (actionType == QLatin1String("approve")) {
        auto code = payload.find("codeCredit");
        if (code == payload.end() || !code->is_string()) throwTypeError("codeCredit", "text");
        co_await _creditSource->approveDemande(demandeId, toQString(*code), optionalText(payload, "observations"), key);
    } else if (actionType == QLatin1String("reject")) {
        co_await _creditSource->rejectDemande(demandeId, textOrEmpty(payload, "observations"), key);
    } else if (actionType == QLatin1String("transferer")) {
        co_await _creditSource->transfererDemande(demandeId, optionalText(payload, "observations"), key);
    } else if (actionType == QLatin1String("renvoyer")) {
        std::optional<qint64> target;
        if (auto it = payload.find("progressionCible"); it != payload.end() && !it->is_null()) {
            if (!it->is_number_integer()) throwTypeError("progressionCible", "integer or null");
            target = it->get<qint64>();
        }
        co_await _creditSource->renvoyerDemande(demandeId, textOrEmpty(payload, "observations"), target, key);
    } else if (actionType == QLatin1String("refuser")) {
        co_await _creditSource->refuserDemande(demandeId, textOrEmpty(payload, "observations"), key);
    } else {
        throw AppException(QStringLiteral("Action inconnue: ") + actionType);
    }
}

}  // namespace veltra
