// The footage of a frame: the scene on at t and, near its end, the transition into the next one.
// During a transition both scenes are drawn for the same time with their own motion and grade.
import { S } from '../core/state.js';
import { sceneAt } from '../scenes/scene-at.js';
import { transitionPlan } from '../transitions/plan.js';
import { transitionAt } from '../transitions/table.js';
import { drawBlurred } from './blurred-scene.js';
import { fxGlitch } from './looks.js';
import { noteFrameError } from './frame-errors.js';
import { safeScene } from './scene.js';

// One scene at opacity alpha, blurred by `blur` pixels when that is above 0.
export function sceneDraw(ctx, scene, t, alpha, W, H, settings, local, blur = 0) {
  if (!(blur > 0)) {
    safeScene(ctx, scene, t, alpha, W, H, settings, local);
    return;
  }
  ctx.save();
  ctx.globalAlpha = alpha;
  drawBlurred(ctx, (g) => safeScene(g, scene, t, 1, W, H, settings, local), blur, W, H);
  ctx.restore();
}

// A scene's part of a transition plan: moved, turned, scaled about the centre and clipped.
function drawPart(ctx, scene, part, t, W, H, settings, local) {
  ctx.save();
  ctx.translate(W / 2 + part.dx, H / 2 + part.dy);
  ctx.rotate((part.turn * Math.PI) / 180);
  ctx.scale(part.scale, part.scale);
  ctx.translate(-W / 2, -H / 2);
  if (part.clip) {
    ctx.beginPath();
    if (part.clip.rect) ctx.rect(...part.clip.rect);
    else ctx.arc(W / 2, H / 2, part.clip.circle, 0, 2 * Math.PI);
    ctx.clip();
  }
  // Blur lengths are frame pixels; the scene is blurred before it is scaled.
  sceneDraw(ctx, scene, t, part.alpha, W, H, settings, local, part.blur / part.scale);
  ctx.restore();
}

function glitchOver(ctx, t, p, W, H) {
  try {
    fxGlitch(ctx, W, H, t);
  } catch (err) {
    noteFrameError(err);
  }
  ctx.save();
  ctx.globalCompositeOperation = 'screen';
  ctx.globalAlpha = 0.35;
  ctx.fillStyle = 'rgba(255,0,60,1)';
  ctx.fillRect(Math.sin(Math.PI * p) * 0.02 * W, 0, 0.01 * W, H);
  ctx.restore();
}

// Outgoing scene a and incoming scene b at time t, transition `id` at progress p.
export function drawTransition(ctx, a, b, t, p, id, W, H, settings, local) {
  const plan = transitionPlan(id, p, W, H);
  if (plan.a) drawPart(ctx, a, plan.a, t, W, H, settings, local);
  if (plan.b) drawPart(ctx, b, plan.b, t, W, H, settings, local);
  if (plan.glitch) glitchOver(ctx, t, p, W, H);
  if (plan.cover) {
    ctx.fillStyle = plan.cover;
    ctx.fillRect(0, 0, W, H);
  }
}

export function drawFootage(ctx, t, W, H, settings, local) {
  const si = sceneAt(t);
  if (si < 0) return false;
  const on = transitionAt(S.scenes, si, t, settings.footage.crossfade);
  if (on) drawTransition(ctx, S.scenes[si], S.scenes[si + 1], t, on.p, on.row.id, W, H, settings, local);
  else sceneDraw(ctx, S.scenes[si], t, 1, W, H, settings, local);
  return true;
}
