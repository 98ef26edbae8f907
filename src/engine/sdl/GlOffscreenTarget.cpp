/*
 * Builds a framebuffer from two renderbuffers and switches drawing between it and the default
 * framebuffer. Create has to succeed before Bind(true) is of use, and the GL context must still be
 * current when the object is destroyed.
 */
#include "engine/sdl/GlOffscreenTarget.h"

namespace engine::sdl {

GlOffscreenTarget::~GlOffscreenTarget() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (colour) glDeleteRenderbuffers(1, &colour);
    if (depth) glDeleteRenderbuffers(1, &depth);
}

bool GlOffscreenTarget::Create(int width, int height) {
    w = width;
    h = height;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    // Attachments are judged only as a set, so the check comes after both are in place.
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

void GlOffscreenTarget::Bind(bool bound) const {
    // Only the framebuffer binding changes; the viewport stays as it was.
    glBindFramebuffer(GL_FRAMEBUFFER, bound ? framebuffer : 0);
}

}  // namespace engine::sdl
