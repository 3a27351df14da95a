// The owners of GL objects: each kind is created and deleted for real, a move
// hands the object over and leaves the source empty, and assigning over an
// owner deletes what it held.
// clang-format off
#include <GL/glew.h>
// clang-format on
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>

#include "render/GlObject.h"

namespace render = plinkastrovenor::render;

namespace {

// Two owners of one GL name would each delete it, so copying must not compile. Each assertion
// checks a different kind of owner.
static_assert(!std::is_copy_constructible_v<render::GlBuffer>);
static_assert(!std::is_copy_assignable_v<render::GlTexture>);
static_assert(std::is_nothrow_move_constructible_v<render::GlProgram>);
static_assert(std::is_nothrow_move_assignable_v<render::GlFramebuffer>);

// Names only become objects once bound (or, for programs and shaders, at once).
void bindBuffer(GLuint id) { glBindBuffer(GL_ARRAY_BUFFER, id); }
void bindVertexArray(GLuint id) { glBindVertexArray(id); }
void bindTexture(GLuint id) { glBindTexture(GL_TEXTURE_2D, id); }
void bindFramebuffer(GLuint id) { glBindFramebuffer(GL_FRAMEBUFFER, id); }
void bindRenderbuffer(GLuint id) { glBindRenderbuffer(GL_RENDERBUFFER, id); }
void bindNothing(GLuint) {}

// The optional arguments go to Owner::create twice, because the check needs a second object to
// assign over the first.
template <typename Owner, typename... Arguments>
void checkLifeCycle(void (*bind)(GLuint), GLboolean (*isObject)(GLuint), Arguments... arguments) {
  GLuint first = 0;
  {
    Owner owner = Owner::create(arguments...);
    // A fatal assertion returns only from this helper, so the caller still goes on to the other
    // kinds.
    ASSERT_TRUE(owner);
    first = owner.id();
    // glIs* reports a generated name as an object only after its first bind, so one bind and
    // unbind is enough for the checks below.
    bind(first);
    bind(0);
    EXPECT_EQ(isObject(first), GL_TRUE);

    Owner moved(std::move(owner));
    EXPECT_FALSE(owner);  // NOLINT(bugprone-use-after-move): the point of the test
    EXPECT_EQ(owner.id(), 0u);
    EXPECT_EQ(moved.id(), first);
    EXPECT_EQ(isObject(first), GL_TRUE) << "a move deletes nothing";

    // The new object exists before the old one is deleted, so the two names differ. If first is 1,
    // the new one might be 2, and then 1 must be gone.
    moved = Owner::create(arguments...);
    bind(moved.id());
    bind(0);
    EXPECT_EQ(isObject(first), GL_FALSE) << "assigning over an owner deletes what it held";
    // Kept outside the inner scope, the second name can still be queried once its owner is
    // destroyed.
    first = moved.id();
  }
  EXPECT_EQ(isObject(first), GL_FALSE) << "the destructor deletes";
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(GlObject, EveryKindIsCreatedMovedAndDeleted) {
  // Takes an error left over from earlier, so that it isn't blamed on the first kind.
  glGetError();
  {
    SCOPED_TRACE("buffer");
    checkLifeCycle<render::GlBuffer>(bindBuffer, glIsBuffer);
  }
  {
    SCOPED_TRACE("vertex array");
    checkLifeCycle<render::GlVertexArray>(bindVertexArray, glIsVertexArray);
  }
  {
    SCOPED_TRACE("texture");
    checkLifeCycle<render::GlTexture>(bindTexture, glIsTexture);
  }
  {
    SCOPED_TRACE("framebuffer");
    checkLifeCycle<render::GlFramebuffer>(bindFramebuffer, glIsFramebuffer);
  }
  {
    SCOPED_TRACE("renderbuffer");
    checkLifeCycle<render::GlRenderbuffer>(bindRenderbuffer, glIsRenderbuffer);
  }
  {
    SCOPED_TRACE("program");
    checkLifeCycle<render::GlProgram>(bindNothing, glIsProgram);
  }
  {
    SCOPED_TRACE("shader");
    // The cast fixes the deduced argument type as uint32_t.
    checkLifeCycle<render::GlShader>(bindNothing, glIsShader, static_cast<uint32_t>(GL_VERTEX_SHADER));
  }
}

TEST(GlObject, AnEmptyOwnerAndASelfMoveDeleteNothing) {
  render::GlBuffer kept = render::GlBuffer::create();
  bindBuffer(kept.id());
  bindBuffer(0);
  {
    render::GlBuffer empty;
    EXPECT_FALSE(empty);
    empty.reset();
    render::GlBuffer& alias = kept;
    // Going through the reference makes this a self-move without writing kept on both sides.
    kept = std::move(alias);
  }
  // Had the self-move emptied the owner, id() would be 0, which glIsBuffer never reports as a
  // buffer, so this catches a lost name as well as a deleted buffer.
  EXPECT_EQ(glIsBuffer(kept.id()), GL_TRUE);
}

}  // namespace
