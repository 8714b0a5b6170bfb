// Renders every screen of the stand-in game with its own drawing code and cuts the assistant's
// template bitmaps from them, each placed so that its match centre is the screen's anchor or
// the button's mark. The resource script embeds the files by id.
#include <cstdio>
#include <string>

#include "standin/core/Templates.h"

using namespace standin;

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: CutTemplates <folder> [--screens]\n");
        return 2;
    }
    const std::string folder = argv[1];
    int failures = 0;
    for (const TemplateCut& cut : TemplateCuts()) {
        const std::string path = folder + "/" + std::to_string(cut.id) + ".bmp";
        if (!WriteFileBytes(path, CutTemplate(cut).ToBmp())) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    if (argc > 2 && std::string(argv[2]) == "--screens") {
        for (Screen s : {Screen::Title, Screen::Level, Screen::Board, Screen::End, Screen::Message, Screen::Reward})
            for (int v = 0; v < VariantCount(s); ++v)
                for (int second = 0; second < (s == Screen::End ? 2 : 1); ++second) {
                    View view = SampleView(s, v);
                    view.secondPlace = second != 0;
                    const std::string path = folder + "/screen-" + ScreenName(s) + "-" + std::to_string(v) +
                                             (second ? "-second" : "") + ".bmp";
                    if (!WriteFileBytes(path, RenderWindow(view, kDefaultPageWidth, kDefaultPageHeight,
                                                           "Gem Game - Stand-in Browser")
                                                  .ToBmp()))
                        ++failures;
                }
    }
    return failures == 0 ? 0 : 1;
}
