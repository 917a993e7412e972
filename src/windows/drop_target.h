// Makes a widget accept local files dropped on it; what happens with the
// files is up to the handler its window installs.
#pragma once

#include <functional>

#include <QStringList>

class QWidget;

namespace mq {

using DropHandler = std::function<void(const QStringList& files)>;

// Registering again (as every window-style switch does) replaces the
// handler and keeps the widget accepting drops.
void RegisterDropTarget(QWidget& widget, DropHandler handler);
bool IsDropTarget(const QWidget& widget);

}  // namespace mq
