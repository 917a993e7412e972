// The program's hints: centred under the pointer (moved left by half their
// text's width, measured in the main window's font) and hidden after 2.5 s.
#pragma once

#include <QObject>

class QWidget;

namespace mq {

class HintPlacer final : public QObject {
    Q_OBJECT
public:
    explicit HintPlacer(QWidget& mainWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& mainWindow_;
};

}  // namespace mq
