% vuvo('PropsSI', ...) in octave-cli: the bits of the state entry's record, arrays, errors and warnings.
% Any failed check ends the run with an error, so octave-cli exits non-zero.
1;

function expect_error(id, words, varargin)
  try
    vuvo(varargin{:});
  catch err
    assert(strcmp(err.identifier, id), 'expected %s, got %s: %s', id, err.identifier, err.message);
    assert(~isempty(strfind(err.message, words)), 'the message "%s" lacks "%s"', err.message, words);
    return;
  end
  error('test:noError', 'expected the error %s', id);
end

% at known states (p, x): the state entry's record and the library's record at the state found, bit for bit
cases = {'P', 2e5, 1.3; 'P', 1e6, 1.8; 'P', 1e5, -0.5; 'T', 1e5, 0.0; 'H', 3e5, 1.0};
for k = 1:rows(cases)
  p = cases{k, 2}; x = cases{k, 3};
  rec = vuvo('computeGenValues_px', p, x);
  if strcmp(cases{k, 1}, 'P')
    args = {'P', p, 'T', rec.T};
  elseif strcmp(cases{k, 1}, 'T')
    args = {'T', rec.T, 'Q', x};
  else
    args = {'P', p, 'H', vuvo('h_px', p, x)};
  end
  [pf, xf] = vuvo('PropsSI', {'P', 'x'}, args{:});
  found = vuvo('computeGenValues_px', pf, xf);
  assert(vuvo('PropsSI', 'H', args{:}) == found.h);
  assert(vuvo('PropsSI', 'D', args{:}) == 1 / found.v);
  assert(vuvo('PropsSI', 'Hmass', args{:}) == found.h);
  assert(vuvo('PropsSI', 'V', args{:}) == found.mu);
  assert(vuvo('PropsSI', 'U', args{:}) == found.h - pf * found.v);
  assert(abs(pf - p) <= 1e-6 * p && abs(xf - x) <= 1e-6);
end

% arrays expand as in p + T; several keys give one output each
p = [1e5; 2e5; 5e5];
T = [330 350 370 390];
[h, s] = vuvo('PropsSI', {'H', 'S'}, 'P', p, 'T', T, 'R1233zd(E)');
assert(isequal(size(h), [3 4]) && isequal(size(s), [3 4]));
for i = 1:3
  for j = 1:4
    one = vuvo('PropsSI', 'H', 'P', p(i), 'T', T(j));
    assert(h(i, j) == one);
    assert(s(i, j) == vuvo('PropsSI', 'S', 'P', p(i), 'T', T(j)));
  end
end

% the reference option and the data set
h0 = vuvo('PropsSI', 'H', 'T', 273.15, 'Q', 0, 'R1233zd(E)', 'reference', 'IIR');
assert(abs(h0 - 200000) < 1e-6);
hc = vuvo('PropsSI', 'H', 'P', 2e5, 'T', 330, 'R1233zd(E)::current');
assert(hc == vuvo('PropsSI', 'H', 'P', 2e5, 'T', 330, 'R1233zd(E)', 'dataset', 'current'));
vuvo('dataset', 'current');
assert(vuvo('PropsSI', 'H', 'P', 2e5, 'T', 330) == hc);
vuvo('dataset', 'original');
assert(vuvo('PropsSI', 'H', 'P', 2e5, 'T', 330) ~= hc);

% errors for numbers, NaN and one warning for arrays
expect_error('vuvo:PropsSI', 'pressure outside the tables (status 302)', 'PropsSI', 'H', 'P', 1e7, 'T', 300);
expect_error('vuvo:PropsSI', 'two-phase mixture', 'PropsSI', 'V', 'P', 1e5, 'Q', 0.5);
expect_error('vuvo:PropsSI', 'Q outside', 'PropsSI', 'H', 'P', 1e5, 'Q', 1.5);
expect_error('vuvo:PropsSI', 'unknown key', 'PropsSI', 'NOPE', 'P', 1e5, 'T', 300);
expect_error('vuvo:PropsSI', 'not R1233zd(E)', 'PropsSI', 'H', 'P', 1e5, 'T', 300, 'Water');
expect_error('vuvo:PropsSI', 'unknown reference', 'PropsSI', 'H', 'P', 1e5, 'T', 300, 'R1233zd(E)', 'reference', 'X');
expect_error('vuvo:size', 'incompatible', 'PropsSI', 'H', 'P', [1 2 3] * 1e5, 'T', [300 310]);
w = warning('error', 'vuvo:PropsSI');   % the warning, turned into an error the usual way
expect_error('vuvo:PropsSI', 'H: 1 pressure outside the tables (status 302)', 'PropsSI', 'H', 'P', [1e5 1e7 2e5], 'T', 300);
expect_error('vuvo:PropsSI', 'V: 1 pressure outside the tables (status 302); V: 1 no value at this state', ...
             'PropsSI', {'H', 'V'}, 'P', [1e5 1e7 2e5], 'Q', [0 0.5 0.5]);   % one warning for the whole call
warning(w);
w = warning('off', 'vuvo:PropsSI');
h = vuvo('PropsSI', 'H', 'P', [1e5 1e7 2e5], 'T', 300);
warning(w);
assert(isnan(h(2)) && h(1) == vuvo('PropsSI', 'H', 'P', 1e5, 'T', 300));
disp('test_propssi: all checks passed');
