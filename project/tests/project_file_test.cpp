#include <quvex/project/project_file.hpp>

#include <gtest/gtest.h>

TEST(ProjectFile, placeholder) {}
