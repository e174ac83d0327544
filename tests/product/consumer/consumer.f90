! A Fortran consumer of the install tree: the module and its library, nothing else.
program consumer
    use, intrinsic :: iso_c_binding
    use vuvo
    implicit none
    real(c_double) :: p(2) = [1.0d5, 2.0d5], x(2) = [0.0d0, 0.0d0], T(2, 1)
    call InitialDll()
    if (vuvo_batch(vuvBatchFind('Ts_px' // c_null_char), p, x, T) /= 0) stop 1
    if (.not. (T(1, 1) > 290.0d0 .and. T(1, 1) < 292.0d0 .and. T(2, 1) == Ts_px(p(2), x(2)))) stop 2
    call ReleaseDll()
    write (*, '(a, a)') 'library version ', vuvo_string(vuvLibraryVersion())
end program
