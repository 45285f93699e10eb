#!/usr/bin/env node
// Runs .tflite models in the reference TensorFlow Lite interpreter (WebAssembly build with
// XNNPACK, from the pinned @tensorflow/tfjs-tflite package) so tests can compare outputs.
//
//   node tflite_oracle.js JOB.json
//
// JOB.json: {"runs": [{"model": "m.tflite", "inputs": ["in0.f32", ...],
//                      "outputs": ["out0.f32", ...], "repeat": 0}], "simd": true}
// Inputs and outputs are raw little-endian float32 files in the tensors' order. With "repeat"
// N > 0 the model is invoked N more times after the first and the median time of one Infer is
// reported. One JSON line per run goes to standard output:
//   {"model": ..., "ok": true, "outputs": [{"name", "shape"}], "medianMs": ...}
//   {"model": ..., "ok": false, "error": "..."}
// The exit status is 0 when every run succeeded, 1 when one failed, 2 for a bad job.

'use strict';
const fs = require('fs');
const path = require('path');

const wasmDir = path.join(__dirname, 'node_modules', '@tensorflow', 'tfjs-tflite', 'wasm');

async function loadModule(simd) {
    const base = simd ? 'tflite_web_api_cc_simd' : 'tflite_web_api_cc';
    const js = path.join(wasmDir, base + '.js');
    if (!fs.existsSync(js)) {
        throw new Error('the reference interpreter is not installed: run "npm ci" in ' + __dirname);
    }
    // The package prints an INFO line when it creates its CPU delegate; keep stdout for results.
    const factory = require(js);
    return factory({
        wasmBinary: fs.readFileSync(path.join(wasmDir, base + '.wasm')),
        print: (text) => process.stderr.write(text + '\n'),
        printErr: (text) => process.stderr.write(text + '\n'),
    });
}

function runOne(M, job) {
    const bytes = fs.readFileSync(job.model);
    const ptr = M._malloc(bytes.length);
    M.HEAPU8.set(bytes, ptr);
    const created = M.TFLiteWebModelRunner.CreateFromBufferAndOptions(ptr, bytes.length, {
        numThreads: 1, enableProfiling: false, maxProfilingBufferEntries: 1024,
    });
    if (!created.ok()) throw new Error(String(created.errorMessage()));
    const runner = created.value();
    const inputs = runner.GetInputs();
    const wanted = job.inputs || [];
    if (wanted.length !== inputs.size()) {
        throw new Error(`the model has ${inputs.size()} inputs, ${wanted.length} files given`);
    }
    for (let i = 0; i < inputs.size(); ++i) {
        const tensor = inputs.get(i);
        const data = tensor.data();
        const raw = fs.readFileSync(wanted[i]);
        if (raw.length !== data.length * 4) {
            throw new Error(`input ${i} (${tensor.name}) takes ${data.length * 4} bytes, ` +
                            `the file has ${raw.length}`);
        }
        data.set(new Float32Array(raw.buffer, raw.byteOffset, data.length));
    }
    if (!runner.Infer()) throw new Error('Infer failed');
    const repeat = job.repeat || 0;
    let medianMs = null;
    if (repeat > 0) {
        const times = [];
        for (let r = 0; r < repeat; ++r) {
            const start = process.hrtime.bigint();
            runner.Infer();
            times.push(Number(process.hrtime.bigint() - start) / 1e6);
        }
        times.sort((a, b) => a - b);
        medianMs = times[Math.floor(times.length / 2)];
    }
    const outputs = runner.GetOutputs();
    const described = [];
    for (let i = 0; i < outputs.size(); ++i) {
        const tensor = outputs.get(i);
        const data = tensor.data();
        if (job.outputs && job.outputs[i]) {
            fs.writeFileSync(job.outputs[i], Buffer.from(data.buffer, data.byteOffset,
                                                         data.length * 4));
        }
        described.push({name: tensor.name, shape: String(tensor.shape).split(',').map(Number)});
    }
    return {model: job.model, ok: true, outputs: described, medianMs};
}

async function main() {
    if (process.argv.length !== 3) {
        process.stderr.write('usage: node tflite_oracle.js JOB.json\n');
        return 2;
    }
    let job;
    try {
        job = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
    } catch (e) {
        process.stderr.write('cannot read the job: ' + e.message + '\n');
        return 2;
    }
    let M;
    try {
        M = await loadModule(job.simd !== false);
    } catch (e) {
        process.stderr.write(e.message + '\n');
        return 2;
    }
    let status = 0;
    for (const run of job.runs || []) {
        let result;
        try {
            result = runOne(M, run);
        } catch (e) {
            result = {model: run.model, ok: false, error: String(e && e.message ? e.message : e)};
            status = 1;
        }
        process.stdout.write(JSON.stringify(result) + '\n');
    }
    return status;
}

main().then((code) => process.exit(code));
