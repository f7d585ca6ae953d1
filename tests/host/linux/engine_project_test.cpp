/*
 * Checks how command line arguments become UTF-8 strings and how a project object then exposes
 * them, with the data paths, as a C struct of raw pointers. Those pointers must lead into storage
 * the object owns itself.
 */
#include "engine_project.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using veltra::host::collectCommandLineArguments;
using veltra::host::EngineProject;
using veltra::host::toUtf8;

TEST(HostArguments, AreTheUtf8TextsAfterTheProgramNameInvalidOnesEmpty) {
    // "\xe2\x82" is the three-byte "€" cut after two bytes. Invalid texts become empty but keep
    // their place, so seven entries give six results.
    const char* argv[] = {"/opt/veltra/veltra-finance", "--verbose", "Élodie €", "", "bad\xff\xfe", "\xe2\x82", "z"};
    EXPECT_EQ(collectCommandLineArguments(7, argv), (std::vector<std::string>{"--verbose", "Élodie €", "", "", "", "z"}));
    EXPECT_TRUE(collectCommandLineArguments(1, argv).empty());
    EXPECT_TRUE(collectCommandLineArguments(0, nullptr).empty());
    EXPECT_EQ(toUtf8(nullptr), "");
}

TEST(HostProject, PointsIntoTheDataFolderAndSurvivesCopies) {
    auto* original = new EngineProject("data", {"a", "é"});
    // The original is deleted before anything is read, so pointers still aimed at its strings
    // would dangle.
    const EngineProject copy(*original);
    delete original;
    const VeltraEngineProject* p = copy.get();
    EXPECT_STREQ(p->data_path, "data");
    EXPECT_STREQ(p->app_module_path, "data/app.so");
    EXPECT_STREQ(p->assets_path, "data/assets");
    EXPECT_STREQ(p->icu_data_path, "data/icudtl.dat");
    EXPECT_EQ(p->entrypoint, nullptr);
    ASSERT_EQ(p->entrypoint_argc, 2u);
    EXPECT_STREQ(p->entrypoint_argv[0], "a");
    EXPECT_STREQ(p->entrypoint_argv[1], "é");
}
