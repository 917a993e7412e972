// PrinterBackend over QPrinter and QPrintDialog.
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "runtime/folders.h"
#include "windows/dialog_on_top.h"
#include "windows/printer_backend.h"

namespace mq {
namespace {

// One high-resolution QPrinter serves both modes. The second constructor argument decides whether
// the system's default printer is tried before the PDF file.
class QtPrinter final : public PrinterBackend {
public:
    QtPrinter(QString pdfFile, bool systemPrinters)
        : printer_(QPrinter::HighResolution),
          pdfFile_(std::move(pdfFile)),
          systemPrinters_(systemPrinters) {}

    bool selectDefault() override {
        if (systemPrinters_) {
            const QPrinterInfo info = QPrinterInfo::defaultPrinter();
            // A default printer that is found decides alone: its validity is the answer, with no
            // fallback to the PDF file.
            if (!info.isNull()) {
                printer_.setPrinterName(info.printerName());
                return printer_.isValid();
            }
        }
        // With no printer and no file path there is nothing to choose, and the window sets
        // NoPrinter.
        if (pdfFile_.isEmpty()) return false;
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(pdfFile_);
        return true;
    }

    QString name() const override {
        if (printer_.outputFormat() == QPrinter::PdfFormat) {
            // PDF output is shown as "PDF: " followed by the file path.
            return QStringLiteral("PDF: ") + printer_.outputFileName();
        }
        return printer_.printerName();
    }

    bool runSetup(QWidget* parent) override {
        // The dialog edits printer_ itself, so a confirmed printer, file or orientation is what
        // every later call sees.
        QPrintDialog dialog(&printer_, parent);
        return ExecOnTop(dialog) == QDialog::Accepted;
    }

    void setLandscape(bool landscape) override {
        printer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    bool landscape() const override {
        return printer_.pageLayout().orientation() == QPageLayout::Landscape;
    }

    QSize pageSize() const override {
        // The printable area without margins, in device pixels at the printer's own resolution.
        return printer_.pageLayout().paintRectPixels(printer_.resolution()).size();
    }
    // QPrinter has a single resolution, so both axes are equal.
    QSize resolution() const override { return {printer_.resolution(), printer_.resolution()}; }

    QString printPage(const QImage& picture, const QRect& target) override {
        // A PDF file's folder may not exist yet (a fresh documents folder).
        if (printer_.outputFormat() == QPrinter::PdfFormat) {
            QDir().mkpath(QFileInfo(printer_.outputFileName()).absolutePath());
        }
        QPainter painter;
        if (!painter.begin(&printer_)) {
            return QStringLiteral("The print job on %1 could not be started.").arg(name());
        }
        // The white fill and the target share pageSize's coordinates, the ones PrintRectangle
        // computes.
        painter.fillRect(QRect(QPoint(0, 0), pageSize()), Qt::white);
        // The picture is usually stretched a lot; an 800-pixel-wide result becomes about 4500
        // printer pixels at 600 dpi.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, picture);
        if (!painter.end()) {
            // Both failure texts name the printer or file, so the message box says where the job
            // went.
            return QStringLiteral("The print job on %1 could not be finished.").arg(name());
        }
        return {};
    }

private:
    QPrinter printer_;
    QString pdfFile_;
    bool systemPrinters_;
};

}  // namespace

QString DefaultPrintFile(const Folders& folders) {
    return folders.documentsFolder() + QStringLiteral("/Marbeloquint.pdf");
}

std::unique_ptr<PrinterBackend> MakeSystemPrinter(const QString& pdfFile) {
    return std::make_unique<QtPrinter>(pdfFile, true);
}

std::unique_ptr<PrinterBackend> MakePdfPrinter(const QString& pdfFile) {
    return std::make_unique<QtPrinter>(pdfFile, false);
}

}  // namespace mq
