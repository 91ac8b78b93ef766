// One export's shared marks: the stop button's cancel flag and the first encoder error, which the
// export's loops throw at their next check.
export function newExportJob() {
  return { cancelled: false, failure: null };
}

export function noteEncoderError(job) {
  return (error) => {
    job.failure ??= error;
  };
}

export function throwIfFailed(job) {
  if (job.failure) throw job.failure;
}
