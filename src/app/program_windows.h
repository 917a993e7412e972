// Creates the program's windows by name and owns them until the end.
#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QWidget>

#include "windows/program_context.h"

namespace mq {

class SplashWindow;

class ProgramWindows {
public:
    ProgramWindows(ProgramContext& program, SplashWindow* splash)
        : program_(program), splash_(splash) {}
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    // Creates the window of that name and sets its instance.
    void create(const QString& name);

private:
    template <typename Window>
    Window* keep(Window* window);

    ProgramContext& program_;
    SplashWindow* splash_;
    std::vector<std::unique_ptr<QWidget>> owned_;  // in creation order
};

}  // namespace mq
