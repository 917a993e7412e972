// The text module's entry: the fonts application, then the text finish.
// Nothing thrown leaves the module; a refusal comes back as its message.
#include <cstdio>
#include <exception>

#include <QGuiApplication>

#include "cli/text_module_call.h"
#include "rendertext/write_text_finish.h"

namespace {

// The application fonts need, made once: the one a caller already runs, or
// one of the module's own, offscreen when no platform is chosen.
void StartFonts() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "mq-render";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);  // lives as long as the process
}

}  // namespace

extern "C" bool mq_write_text_finish(mq::Bitmap* result, const mq::cli::TextFinish* text, char* message,
                                     std::size_t room) {
    try {
        StartFonts();
        mq::cli::WriteTextFinish(*result, *text);
        return true;
    } catch (const std::exception& refused) {
        std::snprintf(message, room, "%s", refused.what());
    } catch (...) {
        std::snprintf(message, room, "the text could not be drawn");
    }
    return false;
}
