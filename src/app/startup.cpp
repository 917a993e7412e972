/*
 * Fixed start-up script: windows are created one by one, in a fixed order, through a
 * caller-supplied function, and the splash percentage is updated after each. The first window
 * whose creation throws is reported to the user in four messages, and creation stops there. Once
 * the windows are up, a separate routine fades the splash out in timed steps. The order table is
 * built once and shared by every caller.
 */
#include "app/startup.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "windows/product_name.h"

namespace mq {
namespace {

// Demangles the dynamic type's name; if demangling fails (nonzero status or null buffer), the raw
// name from typeid is returned instead.
QString ClassNameOf(const std::exception& error) {
    int status = 0;
    // The demangler allocates with malloc, so the buffer is released through std::free when it
    // goes out of scope.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status), &std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : typeid(error).name());
}

// Shows four separate error boxes, in this order: which window failed, the exception's class, its
// message, and a final note that the program cannot start.
void ReportFailure(Asker& asker, const QString& window, const QString& className,
                   const QString& message) {
    const QString& caption = kProductName;
    asker.tell(QStringLiteral("Error creating ") + window, caption, AskIcon::Error);
    asker.tell(QStringLiteral("Exception class name = ") + className, caption, AskIcon::Error);
    asker.tell(QStringLiteral("Exception message = ") + message, caption, AskIcon::Error);
    asker.tell(QStringLiteral("Marbeloquint cannot start because its window %1 could not be "
                              "created. Please restart the program; if this happens again, "
                              "reinstall it.")
                   .arg(window),
               caption, AskIcon::Error);
}

}  // namespace

// Built once, on the first call, and returned by reference. There are seventeen steps; ten of them
// carry the percentages 10 to 100, in steps of 10.
const std::vector<CreationStep>& CreationOrder() {
    // Form9 sets "40 %" without an immediate repaint, while the next step, Form8, sets "50 %" and
    // repaints.
    static const std::vector<CreationStep> order{
        {QStringLiteral("Form1"), {}, false},
        {QStringLiteral("Form12"), {}, false},
        {QStringLiteral("Form13"), QStringLiteral("10 %"), true},
        {QStringLiteral("Form10"), QStringLiteral("20 %"), true},
        {QStringLiteral("Form11"), QStringLiteral("30 %"), true},
        {QStringLiteral("Form9"), QStringLiteral("40 %"), false},
        {QStringLiteral("Form8"), QStringLiteral("50 %"), true},
        {QStringLiteral("Form2"), QStringLiteral("60 %"), true},
        {QStringLiteral("Form3"), QStringLiteral("70 %"), true},
        {QStringLiteral("Form4"), QStringLiteral("80 %"), true},
        {QStringLiteral("Form5"), QStringLiteral("90 %"), true},
        {QStringLiteral("Form6"), QStringLiteral("100 %"), true},
        {QStringLiteral("Form7"), {}, true},
        {QStringLiteral("Repository"), {}, false},
        {QStringLiteral("Form14"), {}, false},
        {QStringLiteral("Form15"), {}, false},
        {QStringLiteral("Form16"), {}, false},
    };
    return order;
}

// Stops at the first window that throws and returns false. Windows created before it are not
// undone here.
bool CreateWindows(const std::function<void(const QString&)>& create, SplashSurface& splash,
                   Asker& asker) {
    for (const CreationStep& step : CreationOrder()) {
        try {
            // The splash is only updated after a successful creation, so a failing step never
            // shows its percentage.
            create(step.window);
        } catch (const std::exception& error) {
            ReportFailure(asker, step.window, ClassNameOf(error), QString::fromUtf8(error.what()));
            return false;
        } catch (...) {
            // A non-standard exception has no class or message to report, so "unknown" and an
            // empty message are shown.
            ReportFailure(asker, step.window, QStringLiteral("unknown"), QString());
            return false;
        }
        if (!step.splashAfter.isEmpty()) splash.setPercentText(step.splashAfter);
        if (step.repaint) splash.repaintNow();
    }
    return true;
}

// Worked trace: the first run goes from v=25 to 10, so alpha falls from 250 to 100 with waits of
// 40 down to 25 ms. The second run goes from 10 to 1, so alpha falls from 100 to 10 with waits of
// 25 down to 16 ms.
void FadeOutSplash(SplashSurface& splash, Clock& clock, const std::function<void()>& pump) {
    auto run = [&](int from, int to) {
        for (int v = from; v >= to; --v) {
            splash.setAlpha(v * 10);
            pump();
            clock.sleepMs(v + 15);
        }
    };
    run(25, 10);
    // Between the two runs the events are pumped once more; alpha 100 is therefore set twice.
    pump();
    run(10, 1);
    splash.hideSplash();
    // Two pumps after hiding let the hide be processed before the caller continues.
    pump();
    pump();
}

}  // namespace mq
