#include "windows/program_version.h"

namespace mq {

// MQ_PROGRAM_VERSION comes from the project's version (src/windows/CMakeLists.txt).
QString ProgramVersion() { return QStringLiteral(MQ_PROGRAM_VERSION); }

}  // namespace mq
