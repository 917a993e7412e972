// TForm1's picture from the command line: the first argument, when it names
// a picture file, is read through the program's codecs into the source pane.
#include <QFileInfo>

#include "imaging/codecs/picture_file.h"
#include "mainwindow/U_Main.h"

namespace mq {

void TForm1::LoadStartupPicture(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile()) return;
    try {
        ShowSourcePicture(ReadPictureFile(file.absoluteFilePath().toStdString()));
    } catch (const std::exception& error) {
        program.asker.tell(QString::fromUtf8(error.what()), QStringLiteral("Marbeloquint"),
                           AskIcon::Error);
        return;
    }
    SourceName = file.completeBaseName();
    FreshSource = true;
    WriteStatusLine();
}

}  // namespace mq
