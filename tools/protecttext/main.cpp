// gloomhall_protect_text: turns a plain text asset into the protected two-line form the game reads
// for its achievement definitions (a digest line and an enciphered line, with the save files' keys),
// or, with --reveal, back into plain text for editing.
//
//     gloomhall_protect_text CONTENT_DIR < plain.json > content/Achievements/achievements.json
//     gloomhall_protect_text --reveal CONTENT_DIR < content/Achievements/achievements.json

#include "framework/saves/FileSerializer.h"
#include "platform/services/Resources.h"

#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    const bool reveal = argc == 3 && std::string_view(argv[1]) == "--reveal";
    if (argc != 2 && !reveal) {
        std::cerr << "usage: gloomhall_protect_text [--reveal] CONTENT_DIR < input > output\n";
        return 2;
    }
    // The key material is read from the content's config/saveKeys.
    Platform::Resources::SetContentRoot(argv[argc - 1]);
    const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    if (reveal) {
        const Vog::Saves::ReadResult read = Vog::Saves::FileSerializer::ReadText(input);
        if (read.status != Vog::Saves::ReadStatus::Ok) {
            std::cerr << "the input is not a protected text made with these keys\n";
            return 1;
        }
        std::cout << read.json;
        return 0;
    }
    const std::string text = Vog::Saves::FileSerializer::PrepareText(input);
    if (text.empty()) {
        std::cerr << "no key material under " << argv[1] << "/config/saveKeys\n";
        return 1;
    }
    std::cout << text;
    return 0;
}
