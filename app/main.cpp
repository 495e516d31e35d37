/*
 * Hands the arguments to the application object and returns its exit code.
 */
#include "app/kovra_app.h"

int main(int argc, char** argv) {
    kovra::CKovraApp app;
    return app.run(argc, argv);
}
