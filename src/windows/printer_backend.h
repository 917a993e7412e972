// The printer behind the print preview: which printer is chosen, its page
// and resolution, its orientation, its set-up dialog and printing one page.
// The program uses the system's printers through Qt; tests use a PDF file
// or a fake, so no test ever reaches a real printer.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>

class QWidget;

namespace mq {

class Folders;

class PrinterBackend {
public:
    virtual ~PrinterBackend() = default;

    // Chooses the printer a print preview starts with; false when there is
    // none to choose.
    virtual bool selectDefault() = 0;
    // The chosen printer's name as the user knows it.
    virtual QString name() const = 0;
    // Runs the printer set-up dialog; true when the user confirmed it.
    virtual bool runSetup(QWidget* parent) = 0;

    virtual void setLandscape(bool landscape) = 0;
    virtual bool landscape() const = 0;
    // The printable page in printer pixels, at the current orientation.
    virtual QSize pageSize() const = 0;
    // Dots per inch across and down.
    virtual QSize resolution() const = 0;

    // Prints one page: the whole page white, then `picture` stretched into
    // `target` (printer pixels). Empty when it printed, else what failed.
    virtual QString printPage(const QImage& picture, const QRect& target) = 0;
};

// The system's printers: the default printer when the system has one, else
// a PDF file at `pdfFile` (the set-up dialog can choose another printer or
// file).
std::unique_ptr<PrinterBackend> MakeSystemPrinter(const QString& pdfFile);

// The PDF file printing goes to when the system has no printer:
// "Marbeloquint.pdf" in the documents folder.
QString DefaultPrintFile(const Folders& folders);

// Only ever a PDF file at `pdfFile`, never a printer of the system.
std::unique_ptr<PrinterBackend> MakePdfPrinter(const QString& pdfFile);

}  // namespace mq
