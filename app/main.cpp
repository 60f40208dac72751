/*
 * Runs the desktop program: reads the command line, then either checks the content folder or plays
 * the game, and turns a standard exception into an error line and exit status 1.
 */
#include <exception>
#include <iostream>

#include "app_options.h"
#include "content_check.h"
#include "game_app.h"
#include "platform/core/content_json.h"

int main(int argc, char** argv) {
    bakery::AppOptions options;
    if (auto exit_status = bakery::parse_app_options(argc, argv, options)) return *exit_status;
    try {
        if (options.check_content) return bakery::check_content_folder(options.content, std::cout, std::cerr);
        return bakery::run_game(options);
    } catch (const std::exception& e) {
        std::cerr << "bakery: " << bakery::text_for_message(e.what(), 1000) << "\n";
        return 1;
    }
}
