// The context the GL tests run in is the one the game asks for.
#include <GL/glew.h>
#include <gtest/gtest.h>

TEST(Context, IsOpenGl43CoreOrNewer) {
  GLint major = 0;
  GLint minor = 0;
  GLint profile = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
  EXPECT_GE(major * 10 + minor, 43);
  EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
}
