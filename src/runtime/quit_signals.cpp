/*
 * Routes SIGTERM and SIGINT into the event loop through a socket pair. The signal handler writes
 * one byte to one end, and a socket notifier on the other end reads it and calls the current
 * handler. The pair, the notifier and the signal actions are set up once; later calls only replace
 * the stored handler.
 */
#include "runtime/quit_signals.h"

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace mq {
namespace {

int g_signalPipe[2] = {-1, -1};  // written by the signal handler, read by the loop

void WriteSignal(int) {
    const char byte = 1;
    // Only a write() happens inside the signal handler; a failed write is ignored.
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
}

}  // namespace

void OnQuitSignal(std::function<void()> handler) {
    static std::function<void()> current;
    current = std::move(handler);
    // Already set up: the new handler is stored and nothing else changes.
    if (g_signalPipe[0] != -1) return;
    // If the pair cannot be made, no signal actions are installed and the default signal behaviour
    // stays.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char byte;
        [[maybe_unused]] const ssize_t read = ::read(g_signalPipe[1], &byte, 1);
        if (current) current();
    });
    struct sigaction action = {};
    action.sa_handler = WriteSignal;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by the signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

}  // namespace mq
