/*
 * Keeps the online or offline state by pinging the server on a timer and signals each change. The
 * state starts as offline, so callers are refused until the first ping succeeds or setOnline or
 * setSyncing is called. A closed service drops the answers still on their way.
 */
#include "services/connectivity_service.h"

#include "network/api_client.h"
#include "network/api_endpoints.h"

#include <QCoroTask>
#include <QPointer>

namespace veltra {

QString toString(ConnectivityState state) {
    switch (state) {
    case ConnectivityState::online: return QStringLiteral("ConnectivityState.online");
    case ConnectivityState::offline: return QStringLiteral("ConnectivityState.offline");
    case ConnectivityState::syncing: return QStringLiteral("ConnectivityState.syncing");
    }
    return {};
}

ConnectivityService::ConnectivityService(ApiClient& apiClient, std::chrono::milliseconds interval)
    : _apiClient(apiClient), _interval(interval) {}

ConnectivityService::~ConnectivityService() { dispose(); }

void ConnectivityService::startMonitoring() {
    if (_closed) return;
    _probe();
    // A repeated call keeps the one timer and its connection, and only restarts the interval.
    if (!_timer) {
        _timer = std::make_unique<QTimer>();
        connect(_timer.get(), &QTimer::timeout, this, &ConnectivityService::_probe);
    }
    _timer->start(_interval);
}

void ConnectivityService::stopMonitoring() { _timer.reset(); }

void ConnectivityService::dispose() {
    stopMonitoring();
    // The destructor calls this too, so the flag keeps streamClosed to a single emission.
    if (_closed) return;
    _closed = true;
    emit streamClosed();
}

void ConnectivityService::_probe() {
    // Detached: nothing may escape, and the service may be gone when the answer comes.
    [](QPointer<ConnectivityService> self, HttpClient& http) -> QCoro::Task<> {
        bool reached = false;
        try {
            co_await http.get(ApiEndpoints::ping);
            reached = true;
        } catch (...) {
        }
        // Checked after the wait, because the service may have been destroyed or closed meanwhile.
        if (!self || self->_closed) co_return;
        self->_setState(reached ? ConnectivityState::online : ConnectivityState::offline);
    }(QPointer(this), _apiClient.httpClient);
}

void ConnectivityService::_setState(ConnectivityState state) {
    // Equal states are silent: a first ping that fails emits nothing, as the state was already
    // offline.
    if (state == _state) return;
    _state = state;
    if (!_closed) emit stateChanged(state);
}

}  // namespace veltra
