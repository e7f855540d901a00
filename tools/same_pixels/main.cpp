// zh_same_pixels A.png B.png: status 0 when the two pictures have the same size and the same RGBA pixels,
// whatever their PNG encoding; 1 when they differ or one cannot be read. tools/pictures.sh asks it when two
// pictures' bytes differ.
// zh_same_pixels --one-colour LIST: a line "PATH: every pixel is #RRGGBBAA" for each picture LIST names (one path a
// line) that is a single colour, which shows no screen; status 1 when there is one, or a picture cannot be read.
#include "engine/render/Image.h"
#include "tools/CommandLine.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

bool readPicture(const std::string& path, engine::Image& image)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return image.initWithImageData(bytes);
}

int checkOneColour(const std::string& list)
{
    std::ifstream names(list);
    int status = command_line::kDone;
    std::string path;
    while (std::getline(names, path)) {
        if (path.empty())
            continue;
        engine::Image image;
        if (!readPicture(path, image)) {
            std::printf("%s: no readable PNG\n", path.c_str());
            status = command_line::kFailed;
        } else if (image.getData().size() >= 4 && image.isOneColour()) {
            const std::vector<unsigned char>& pixel = image.getData();
            std::printf("%s: every pixel is #%02X%02X%02X%02X\n", path.c_str(), pixel[0], pixel[1], pixel[2], pixel[3]);
            status = command_line::kFailed;
        }
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> paths;
    std::string list;
    command_line::Parser parser("zh_same_pixels", "zh_same_pixels <first picture> <second picture>\n"
                                                  "zh_same_pixels --one-colour <file naming pictures, one a line>");
    parser.file("--one-colour", list);
    parser.positionals(paths, {"first picture", "second picture"}, true, 0);
    if (const auto status = parser.parse(argc, argv))
        return *status;
    if (!list.empty()) {
        if (!paths.empty())
            return parser.refuse("--one-colour takes no pictures beside its list");
        return checkOneColour(list);
    }
    if (paths.size() < 2)
        return parser.refuse(paths.empty() ? "missing the first picture" : "missing the second picture");
    engine::Image first;
    engine::Image second;
    for (const auto& [path, image] : {std::pair{paths[0], &first}, std::pair{paths[1], &second}}) {
        if (!readPicture(path, *image)) {
            std::fprintf(stderr, "zh_same_pixels: %s is no readable PNG\n", path.c_str());
            return command_line::kFailed;
        }
    }
    const bool same = first.getWidth() == second.getWidth() && first.getHeight() == second.getHeight() &&
                      first.getData() == second.getData();
    return same ? command_line::kDone : command_line::kFailed;
}
