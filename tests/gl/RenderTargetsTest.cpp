// Render targets: complete and laid out as the post passes expect, reported
// when GL turns them down, released when a rebuild replaces them, and the
// full-screen quad covering the viewport the right way up.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "CaptureStdout.h"
#include "render/RenderTargets.h"
#include "render/ShaderPrograms.h"

namespace {

namespace render = plinkastrovenor::render;
using render::RenderTargets;

// The two sides differ, so a swapped width and height shows up, and both are even, so plain
// division by two gives the exact bloom size, 20 by 12.
constexpr int kWidth = 40;
constexpr int kHeight = 24;

// Asks about whichever framebuffer is bound at the time, so callers bind the one they mean first.
GLint attachmentParameter(GLenum attachment, GLenum parameter) {
  GLint value = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, parameter, &value);
  return value;
}

// Leaves no 2D texture bound on the active unit, so a caller that needs a texture afterwards must
// bind it again.
GLint textureLevelParameter(GLuint texture, GLenum parameter) {
  GLint value = 0;
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, parameter, &value);
  glBindTexture(GL_TEXTURE_2D, 0);
  return value;
}

// The value starts at -1, which matches neither expected unit, so a uniform that is missing or
// cannot be read is not mistaken for texture unit 0.
GLint uniformInt(GLuint program, const char* name) {
  GLint value = -1;
  glGetUniformiv(program, glGetUniformLocation(program, name), &value);
  return value;
}

class RenderTargetsTest : public testing::Test {
 protected:
  // Runs after the test body's own targets are destroyed. GL keeps an error flagged until it is
  // read, so this single check covers the test's calls and the release of its targets alike.
  void TearDown() override {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }

  std::unique_ptr<render::ShaderProgram> bloomFinal_ = render::createBloomFinalProgram();
};

TEST_F(RenderTargetsTest, TargetsAreCompleteAndLaidOutForThePostPasses) {
  // A fresh sampler uniform already reads 0, so without this step "scene" would pass even if the
  // constructor never set it. With 7 in both, the 0 and 1 read below must come from the
  // constructor.
  bloomFinal_->set(render::kScene, 7);
  bloomFinal_->set(render::kBloomBlur, 7);
  plinktest::CaptureStream out;
  const RenderTargets targets(kWidth, kHeight, *bloomFinal_);
  EXPECT_EQ(out.text(), "") << "nothing to report";

  GLint bound = -1;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  EXPECT_EQ(bound, 0) << "the default framebuffer comes back";
  EXPECT_EQ(uniformInt(bloomFinal_->program(), "scene"), 0);
  EXPECT_EQ(uniformInt(bloomFinal_->program(), "bloomBlur"), 1);

  // Completeness, attachments and draw buffers are all state of the bound framebuffer, so this
  // binding has to hold for every query down to the depth size.
  glBindFramebuffer(GL_FRAMEBUFFER, targets.sceneFramebuffer.id());
  EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const GLenum attachment = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i);
    EXPECT_EQ(static_cast<GLuint>(attachmentParameter(attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME)),
              targets.sceneTextures[static_cast<size_t>(i)].id());
    // The scene pass draws into attachments 0 to 2; the composite alone
    // writes attachment 3.
    GLint drawBuffer = 0;
    glGetIntegerv(GL_DRAW_BUFFER0 + static_cast<GLenum>(i), &drawBuffer);
    EXPECT_EQ(static_cast<GLenum>(drawBuffer), i < 3 ? attachment : static_cast<GLenum>(GL_NONE));
  }
  EXPECT_EQ(attachmentParameter(GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE),
            GL_RENDERBUFFER);
  // Asks only that the depth buffer has bits at all, which leaves its exact format free to change.
  EXPECT_GT(attachmentParameter(GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE), 0);

  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    glBindFramebuffer(GL_FRAMEBUFFER, targets.pingPongFramebuffers[i].id());
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER),
              static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    EXPECT_EQ(static_cast<GLuint>(
                  attachmentParameter(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME)),
              targets.pingPongTextures[i].id());
  }

  // The scene's images at the targets' size, the bloom blur's at half.
  std::vector<std::pair<GLuint, glm::ivec2>> textures;
  for (const auto& texture : targets.sceneTextures) {
    textures.emplace_back(texture.id(), glm::ivec2(kWidth, kHeight));
  }
  for (const auto& texture : targets.pingPongTextures) {
    textures.emplace_back(texture.id(), glm::ivec2(kWidth / 2, kHeight / 2));
  }
  for (const auto& [texture, size] : textures) {
    SCOPED_TRACE(texture);
    // Half floats keep brightness above 1, which an 8-bit normalised format would clamp.
    EXPECT_EQ(textureLevelParameter(texture, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA16F);
    EXPECT_EQ(textureLevelParameter(texture, GL_TEXTURE_WIDTH), size.x);
    EXPECT_EQ(textureLevelParameter(texture, GL_TEXTURE_HEIGHT), size.y);
  }
  EXPECT_EQ(targets.bloomWidth(), kWidth / 2);
  EXPECT_EQ(targets.bloomHeight(), kHeight / 2);
}

// Odd sides round up, so every scene pixel has a blur texel of its own.
TEST_F(RenderTargetsTest, BloomTargetsAreHalfTheSceneRoundedUp) {
  // Integer division alone would give 240 for 481 and 0 for 1; rounding up gives 241 and 1, so a
  // one-pixel scene still gets a bloom image that can be drawn into.
  const struct {
    int32_t scene;
    int32_t bloom;
  } cases[] = {{1, 1}, {2, 1}, {3, 2}, {480, 240}, {481, 241}, {1023, 512}};
  for (const auto& c : cases) {
    EXPECT_EQ(render::bloomSide(c.scene), c.bloom) << c.scene;
  }
}

// Zero is a legal image size in GL, so these targets are incomplete without raising an error, and
// the check in TearDown still holds.
TEST_F(RenderTargetsTest, EveryTargetGlTurnsDownIsReportedAndCreationGoesOn) {
  plinktest::CaptureStream out;
  // Zero-sized images make every attachment incomplete.
  const RenderTargets targets(0, 0, *bloomFinal_);
  // One line for the scene framebuffer and one for each ping-pong framebuffer; stopping at the
  // first failure would print a single line.
  EXPECT_EQ(out.text(),
            "Framebuffer not complete!\nFramebuffer not complete!\nFramebuffer not complete!\n");
  EXPECT_NE(targets.quadVertexArray.id(), 0u);
}

// Every level rebuild assigns fresh targets; the old level's framebuffers,
// textures, depth buffer and quad must not pile up.
TEST_F(RenderTargetsTest, ARebuildReleasesThePreviousLevelsTargets) {
  RenderTargets targets(kWidth, kHeight, *bloomFinal_);
  targets.drawScreenQuad();  // quad names only become objects once bound
  // The names alone, owning nothing.
  const struct {
    GLuint sceneFramebuffer;
    std::array<GLuint, 4> sceneTextures;
    GLuint sceneDepthBuffer;
    std::array<GLuint, 2> pingPongFramebuffers;
    std::array<GLuint, 2> pingPongTextures;
    GLuint quadVertexArray;
    GLuint quadBuffer;
  } old = {targets.sceneFramebuffer.id(),
           {targets.sceneTextures[0].id(), targets.sceneTextures[1].id(), targets.sceneTextures[2].id(),
            targets.sceneTextures[3].id()},
           targets.sceneDepthBuffer.id(),
           {targets.pingPongFramebuffers[0].id(), targets.pingPongFramebuffers[1].id()},
           {targets.pingPongTextures[0].id(), targets.pingPongTextures[1].id()},
           targets.quadVertexArray.id(),
           targets.quadBuffer.id()};

  // The new set is built in full before the assignment lets go of the old one, so both exist for a
  // moment and GL cannot hand an old name to a new object. That is why an old name found alive
  // below means a leak and not a reused number.
  targets = RenderTargets(kWidth, kHeight, *bloomFinal_);
  targets.drawScreenQuad();

  const struct {
    const char* what;
    GLuint oldName;
    GLuint newName;
    // GL numbers each kind of object separately, so a texture and a buffer may share a name; each
    // row therefore brings the query for its own kind.
    GLboolean (*isObject)(GLuint);
  } objects[] = {
      {"scene framebuffer", old.sceneFramebuffer, targets.sceneFramebuffer.id(), glIsFramebuffer},
      {"scene texture 0", old.sceneTextures[0], targets.sceneTextures[0].id(), glIsTexture},
      {"scene texture 3", old.sceneTextures[3], targets.sceneTextures[3].id(), glIsTexture},
      {"depth buffer", old.sceneDepthBuffer, targets.sceneDepthBuffer.id(), glIsRenderbuffer},
      {"ping-pong framebuffer 1", old.pingPongFramebuffers[1], targets.pingPongFramebuffers[1].id(),
       glIsFramebuffer},
      {"ping-pong texture 0", old.pingPongTextures[0], targets.pingPongTextures[0].id(), glIsTexture},
      {"quad vertex array", old.quadVertexArray, targets.quadVertexArray.id(), glIsVertexArray},
      {"quad buffer", old.quadBuffer, targets.quadBuffer.id(), glIsBuffer},
  };
  for (const auto& object : objects) {
    SCOPED_TRACE(object.what);
    EXPECT_EQ(object.isObject(object.oldName), GL_FALSE) << "old name " << object.oldName;
    EXPECT_EQ(object.isObject(object.newName), GL_TRUE) << "new name " << object.newName;
  }
}

// The next level keeps same-sized targets; it must see them as a freshly
// created set would leave them: samplers on their units, every framebuffer
// GL turns down reported, the default framebuffer bound.
TEST_F(RenderTargetsTest, KeptTargetsAreReadiedLikeFreshOnes) {
  const struct {
    int width;
    int height;
    const char* expected;
  } cases[] = {
      {kWidth, kHeight, ""},
      {0, 0, "Framebuffer not complete!\nFramebuffer not complete!\nFramebuffer not complete!\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    std::unique_ptr<RenderTargets> targets;
    {
      // Swallows what construction prints and ends before the next capture starts, so the text
      // compared below comes from reuse() alone.
      plinktest::CaptureStream quiet;
      targets = std::make_unique<RenderTargets>(c.width, c.height, *bloomFinal_);
    }
    EXPECT_TRUE(targets->hasSize(c.width, c.height));
    EXPECT_FALSE(targets->hasSize(c.width + 1, c.height));
    // The same name after reuse() shows the framebuffer was kept rather than built again.
    const uint32_t framebuffer = targets->sceneFramebuffer.id();
    // Spoils what construction had just set up, the samplers here and the framebuffer binding
    // below. Otherwise the checks would pass even if reuse() did nothing.
    bloomFinal_->set(render::kScene, 7);
    bloomFinal_->set(render::kBloomBlur, 7);
    glBindFramebuffer(GL_FRAMEBUFFER, targets->pingPongFramebuffers[0].id());

    plinktest::CaptureStream out;
    targets->reuse(*bloomFinal_);
    EXPECT_EQ(out.text(), c.expected);
    EXPECT_EQ(targets->sceneFramebuffer.id(), framebuffer);
    EXPECT_EQ(uniformInt(bloomFinal_->program(), "scene"), 0);
    EXPECT_EQ(uniformInt(bloomFinal_->program(), "bloomBlur"), 1);
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
  }
  // Nothing held, nothing to keep.
  EXPECT_FALSE(RenderTargets().hasSize(0, 0));
}

TEST_F(RenderTargetsTest, ScreenQuadCoversTheViewportTheRightWayUp) {
  RenderTargets targets(kWidth, kHeight, *bloomFinal_);
  // A source image whose every texel differs: red counts columns, green rows.
  std::vector<glm::vec4> source(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      source[static_cast<size_t>(y * kWidth + x)] =
          glm::vec4(static_cast<float>(x) / kWidth, static_cast<float>(y) / kHeight, 0.5f, 1.0f);
    }
  }
  glBindTexture(GL_TEXTURE_2D, targets.sceneTextures[0].id());
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, kHeight, GL_RGBA, GL_FLOAT, source.data());

  // The motion blur with one sample copies "scene" texel for texel.
  const auto copy = render::createMotionBlurProgram();
  copy->use();
  copy->set(render::kNumSamples, 1);
  copy->set(render::kScene, 0);
  // The sampler was set to unit 0 and a texture binds to the active unit, so the unit is selected
  // first.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, targets.sceneTextures[0].id());
  // Into the composite's attachment, which has the scene's size, past the
  // scene's depth buffer, which holds nothing yet.
  glBindFramebuffer(GL_FRAMEBUFFER, targets.sceneFramebuffer.id());
  // Sends the shader's first output to attachment 3. The source is attachment 0 of this same
  // framebuffer, and drawing into the texture being sampled would give undefined results.
  const GLenum composite[] = {GL_COLOR_ATTACHMENT3};
  glDrawBuffers(1, composite);
  // The depth test and viewport belong to the context, not to these targets, so both are saved
  // here and put back after the draw for whatever runs next.
  const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
  glDisable(GL_DEPTH_TEST);
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // The quad fills the viewport, so a viewport of the target's size gives one pixel per texel; any
  // other size would break the texel for texel comparison.
  glViewport(0, 0, kWidth, kHeight);
  targets.drawScreenQuad();
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  if (depthTest == GL_TRUE) {
    glEnable(GL_DEPTH_TEST);
  }

  std::vector<glm::vec4> result(kWidth * kHeight);
  glBindTexture(GL_TEXTURE_2D, targets.sceneTextures[3].id());
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, result.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  // The corners show a mirrored or flipped picture. The fifth point, (20, 8), is off centre
  // vertically: upside down it would read row 15, with green 0.625 instead of 0.333.
  for (const auto& [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1},
                             {kWidth - 1, kHeight - 1}, {kWidth / 2, kHeight / 3}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    const size_t at = static_cast<size_t>(y * kWidth + x);
    // Neighbouring columns differ by 1/40 and rows by 1/24, so a shift of one texel far exceeds
    // the tolerance, while the rounding of half floats below 1, at most about 0.00025, stays
    // inside it.
    EXPECT_NEAR(result[at].r, source[at].r, 1e-3f);
    EXPECT_NEAR(result[at].g, source[at].g, 1e-3f);
  }
}

}  // namespace
