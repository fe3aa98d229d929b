/*
 * Runs the application on the arguments after the program name.
 */
#include "app/Application.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    return App::RunApplication(std::vector<std::string>(argv + 1, argv + argc));
}
