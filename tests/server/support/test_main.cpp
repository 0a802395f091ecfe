// The test program's entry. Besides running the tests it starts and stops the scratch
// PostgreSQL cluster that CTest shares between the test processes:
//   test_server --scratch-postgres-start FOLDER / --scratch-postgres-stop FOLDER
// Starting never fails the run: without PostgreSQL the tests skip their PostgreSQL variant.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iostream>

#include "support/scratch_postgres.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc == 3 && std::strcmp(argv[1], "--scratch-postgres-start") == 0) {
        matgo::test::ScratchPostgres_Stop(argv[2]);
        fs::remove_all(argv[2]);
        fs::create_directories(argv[2]);
        const std::string whyNot = matgo::test::ScratchPostgres_Start(argv[2]);
        std::cout << (whyNot.empty() ? "scratch PostgreSQL started" : whyNot) << "\n";
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--scratch-postgres-stop") == 0) {
        matgo::test::ScratchPostgres_Stop(argv[2]);
        fs::remove_all(argv[2]);
        return 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
