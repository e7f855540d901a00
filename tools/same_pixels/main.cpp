// zh_same_pixels A.png B.png: status 0 when the two pictures have the same size and the same RGBA pixels,
// whatever their PNG encoding; 1 when they differ or one cannot be read. tools/pictures.sh asks it when two
// pictures' bytes differ.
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

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> paths;
    command_line::Parser parser("zh_same_pixels", "zh_same_pixels <first picture> <second picture>");
    parser.positionals(paths, {"first picture", "second picture"}, true);
    if (const auto status = parser.parse(argc, argv))
        return *status;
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
