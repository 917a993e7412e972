// The program's windows: one instance of every window class, created at
// start-up in a fixed order and living until the end. A window reaches the
// windows of its own layer and below through these instances, and the main
// window and the settings panel, which stand above, through the interfaces
// they implement (pictures, finishing). An instance stays null until its
// window has been created.
#pragma once

namespace mq {

class MainWindow;
class BatchWindow;
class AboutWindow;
class SettingsPanel;
class FramesWindow;
class PrintPreviewWindow;
class FullScreenWindow;
class DonationWindow;
class TextWindow;
class ResizeWindow;
class SourceModificationWindow;
class CreditsWindow;
class RetouchBrushWindow;
class ScriptWindow;
class WaitWindow;
class EffectSamplePopup;
class TextRepository;
class TwoPictures;
class FinishingChoices;

struct Forms {
    MainWindow* mainWindow = nullptr;
    BatchWindow* batch = nullptr;
    AboutWindow* about = nullptr;
    SettingsPanel* panel = nullptr;  // the effect settings panel
    FramesWindow* frames = nullptr;
    PrintPreviewWindow* printPreview = nullptr;
    FullScreenWindow* fullScreen = nullptr;  // also the busy veil
    DonationWindow* donation = nullptr;
    TextWindow* text = nullptr;
    ResizeWindow* resize = nullptr;
    SourceModificationWindow* sourceModification = nullptr;
    CreditsWindow* credits = nullptr;
    RetouchBrushWindow* retouchBrush = nullptr;
    ScriptWindow* script = nullptr;
    WaitWindow* wait = nullptr;  // the invisible wait window of scripts
    EffectSamplePopup* samplePopup = nullptr;
    TextRepository* textTables = nullptr;
    // The main window as its two pictures, and the panel as the finishing
    // choices it holds.
    TwoPictures* pictures = nullptr;
    FinishingChoices* finishing = nullptr;
};

}  // namespace mq
