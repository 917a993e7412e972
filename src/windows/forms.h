// The program's windows: one instance of every window class, created at
// start-up in a fixed order and living until the end. A window reaches the
// windows of its own layer and below through these instances, and the main
// window and the settings panel, which stand above, through the interfaces
// they implement (Pictures, Finishing). An instance stays null until its
// window has been created.
#pragma once

namespace mq {

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm10;
class TForm11;
class TForm12;
class TForm13;
class TForm14;
class TForm15;
class TForm16;
class TRepository;
class TwoPictures;
class FinishingChoices;

struct Forms {
    TForm1* Form1 = nullptr;    // main window
    TForm2* Form2 = nullptr;    // batch
    TForm3* Form3 = nullptr;    // about
    TForm4* Form4 = nullptr;    // effect settings panel
    TForm5* Form5 = nullptr;    // frames
    TForm6* Form6 = nullptr;    // print preview
    TForm7* Form7 = nullptr;    // full screen and busy veil
    TForm8* Form8 = nullptr;    // donation
    TForm9* Form9 = nullptr;    // text
    TForm10* Form10 = nullptr;  // resize
    TForm11* Form11 = nullptr;  // source modification
    TForm12* Form12 = nullptr;  // credits
    TForm13* Form13 = nullptr;  // retouch brush
    TForm14* Form14 = nullptr;  // script
    TForm15* Form15 = nullptr;  // invisible wait window
    TForm16* Form16 = nullptr;  // effect sample popup
    TRepository* Repository = nullptr;
    // Form1 as its two pictures, and Form4 as the finishing choices it holds.
    TwoPictures* Pictures = nullptr;
    FinishingChoices* Finishing = nullptr;
};

}  // namespace mq
