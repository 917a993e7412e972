/*
 * Asks Qt's network information for reachability, loading the default backend on first use. It
 * returns false when no backend loads or the state is anything short of online.
 */
#include "runtime/network_state.h"

#include <QNetworkInformation>

namespace mq {

bool SystemReportsInternetConnection() {
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend()) {
        return false;
    }
    return QNetworkInformation::instance()->reachability() ==
           QNetworkInformation::Reachability::Online;
}

}  // namespace mq
