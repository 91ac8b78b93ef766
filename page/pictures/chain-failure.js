// The failure of a picture that every service failed: a short message for the user and every
// attempt in the detail.

export const ALL_BUSY = 'the AI picture services are busy right now';
const BUSY_SIGNS = /429|busy|too many/i;

// `records`: { name, message } per failed attempt, in order.
export function chainFailure(records) {
  const last = records.at(-1);
  const message = records.some((record) => BUSY_SIGNS.test(record.message)) ? ALL_BUSY : last?.message || 'unknown problem';
  return { message, detail: records.map(({ name, message: said }) => `${name}: ${said}`).join(' | ') };
}
