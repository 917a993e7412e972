// Whether the system reports a connection to the internet, asked of the
// desktop's network service. Without such a service nothing is reported.
#pragma once

namespace mq {

bool SystemReportsInternetConnection();

}  // namespace mq
