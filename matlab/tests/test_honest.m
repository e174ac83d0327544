% The honest results of the gateway: values of states outside the tables warn with vuvo:outOfRange (which
% users turn off or into an error the usual way), the statuses are the library's own, and the commands check
% their arguments. Any failed check ends the run with an error, so octave-cli exits non-zero.
1;

function expect_error(id, varargin)
  try
    vuvo(varargin{:});
  catch err
    assert(strcmp(err.identifier, id), 'expected %s, got %s: %s', id, err.identifier, err.message);
    return;
  end
  error('test:noError', 'expected the error %s', id);
end

% the value and the last warning of one call, with the warning shown as a warning
function [value, msg, id] = call_warned(varargin)
  lastwarn('');
  value = vuvo(varargin{:});
  [msg, id] = lastwarn();
end

% {operation, a, b, what the warning names ('' inside the tables: no warning)}
cases = {
  'T_ph',   1e5, -9e5, 'quality x outside the valid range';
  'p_Tx',   500, 0.5,  'saturation temperature outside the tables';
  'T_px',   100, 1.2,  'pressure outside the tables (5000 to 2e+06 Pa)';
  'h_pT',   5e6, 487,  'no valid state found';
  'T_px',   1e5, 1.2,  '';
  'p_Tx',   300, 0.5,  '';
};
warning('off', 'backtrace');
for k = 1:rows(cases)
  [name, a, b, reason] = cases{k, :};
  warning('off', 'vuvo:outOfRange');
  silent = vuvo(name, a, b);
  warning('on', 'vuvo:outOfRange');
  [value, msg, id] = call_warned(name, a, b);
  assert(isequaln(value, silent), '%s: the value itself is unchanged', name);
  if isempty(reason)
    assert(isempty(msg), '%s(%g, %g) warned: %s', name, a, b, msg);
    continue;
  end
  assert(strcmp(id, 'vuvo:outOfRange'), '%s: identifier %s', name, id);
  assert(!isempty(strfind(msg, [name ': 1 of 1 state outside the tables'])), msg);
  assert(!isempty(strfind(msg, reason)), '%s: %s', name, msg);
  warning('error', 'vuvo:outOfRange');
  expect_error('vuvo:outOfRange', name, a, b);
  warning('on', 'vuvo:outOfRange');
end
% an array: the count of its states outside
[~, msg] = call_warned('T_px', [100 1e5 1e5 3e6], [1.2 1.2 -0.5 1.2]);
assert(!isempty(strfind(msg, 'T_px: 2 of 4 states outside the tables')), msg);
lastwarn('');
vuvo('T_ph', 2e5, 2.5e5);   % inside: nothing
assert(isempty(lastwarn()));

% the statuses the library gives, never an invented 0: {operation, a, b, status}
records = {
  'computeDpSatValuesPipe_px', NaN, 0.5, 302;
  'computeDxSatValuesPipe_px', 3e6, 0.5, 302;
  'computeSatValuesPipe_px',   1e5, NaN, 303;
  'computeGenValues_Tx',       230, 0.5, 304;
  'computeGenValues_Tx',       440, 0.5, 304;
  'computeDpGenValuesPipev2_px', 1e5, 0.5, 1;
  'x_pv', 5000, 0.00070812742044912302, 0;
};
for k = 1:rows(records)
  [name, a, b, status] = records{k, :};
  st = vuvo(name, a, b);
  assert(st.status == status, '%s(%g, %g): status %d instead of %d', name, a, b, st.status, status);
end

% arguments: a command with the wrong arguments is an argument error, not an unknown operation
expect_error('vuvo:arguments', 'info');
expect_error('vuvo:arguments', 'version', 1);
expect_error('vuvo:arguments', 'dataset', 'current', 1);
expect_error('vuvo:arguments', 'list', 1);
expect_error('vuvo:arguments', 'bicubic', true, 1);
expect_error('vuvo:type', 'bicubic', NaN);
expect_error('vuvo:type', 'bicubic', 2);
expect_error('vuvo:type', 'bicubic', [true false]);
before = vuvo('bicubic');
expect_error('vuvo:type', 'bicubic', NaN);
assert(vuvo('bicubic') == before, 'a refused switch changes nothing');
vuvo('bicubic', 1);
assert(vuvo('bicubic'));
vuvo('bicubic', false);
assert(!vuvo('bicubic'));
disp('test_honest: all checks passed');
