// GoogleTest entry point that starts every test program in the IEEE default environment.
#include <fenv.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // A program linked with -ffast-math starts with flush-to-zero and denormals-are-zero
  // set (crtfastmath); the behaviour under test is defined for the IEEE environment.
  fesetenv(FE_DFL_ENV);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
